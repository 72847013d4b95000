// Setup driver for the Windows tests: see setup_driver.h.
#include "setup_driver.h"

#include "install_checks.h"
#include "install_layout.h"

namespace st {

// The medium is first filled from the built one, so when `licence` is null the delete also removes
// any license the copy brought in. The path is `folder` joined straight to the license name, so
// `folder` must end with a backslash, as kMedium does.
void MakeMedium(const std::string* licence, const std::string& folder) {
    ic::CopyFolderFiles(ic::BuiltMedium(), folder);
    const std::string path = folder + layout::kLicense;
    if (licence)
        ic::WriteBytes(path, *licence);
    else
        DeleteFileA(path.c_str());
}

Wizard::Wizard(const std::string& medium, const std::string& workDir) {
    // An empty workDir starts Setup in the medium folder itself.
    Launch(medium + "Setup.exe", workDir.empty() ? medium : workDir);
}

bool Wizard::WalkTo(int index) {
    if (!WaitForSheet()) return false;
    // Each Next is given the page expected after its press: WalkTo(kDestination) calls
    // Next(kLicense), then Next(kDestination). WalkTo(kWelcome) presses nothing.
    for (int i = kLicense; i <= index; ++i)
        if (!Next(i)) return false;
    return true;
}

bool Wizard::Install(DWORD ms) {
    Press(PSBTN_NEXT);
    // Success needs both the completion page and no pending AnswerBox(), so a box still open on
    // the last page fails the wait.
    return wt::WaitUntil([&] { return !AnswerBox() && PageIndex() == kComplete; }, ms);
}

wt::WizardRun DriveSetup(const SetupChoices& c) {
    wt::Wizard w("Setup");
    w.timing = c.timing;
    if (!w.Start(c.medium + c.program, c.medium)) return wt::WizardRun();
    // Empty strings leave the page's own value, while the screen saver box is always set. The
    // test's check runs after these choices and can stop the walk by returning false.
    auto choose = [&](wt::Wizard& w, int page) {
        if (page == kDestination && !c.installDir.empty()) w.SetText(kDestFolder, c.installDir);
        if (page == kProgramFolder && !c.folderName.empty()) w.SetText(kProgramFolderEdit, c.folderName);
        if (page == kExtraOptions) w.SetCheck(kDefaultSaver, c.defaultSaver ? BST_CHECKED : BST_UNCHECKED);
        return !c.check || c.check(w, page);
    };
    // The first kComplete titles (Welcome to Start copying) are the pages to pass, and the
    // completion and failure titles end the run.
    return w.Run(std::vector<std::string>(kTitles, kTitles + kComplete), {kTitles[kComplete], kIncomplete}, choose,
                 c.probe);
}

}  // namespace st
