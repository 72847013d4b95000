// CSetupApp: see setup_app.h.
#include "setup_app.h"

#include "ansi_code_page.h"
#include "package_check.h"
#include "setup_sheet.h"
#include "unattended_setup.h"
#include "wizard_options.h"
#include "wizard_start.h"

// Set from PlatformFamily only once the platform is accepted; it stays 0 when InitInstance stops
// at the platform check.
int g_nPlatform = 0;
// Starts as refused, so each early `return FALSE` leaves that code for ExitInstance to return
// unless PrepareRun or the unattended run has put another in it.
int g_nExitCode = product::kExitRefused;

CSetupApp theApp;

BEGIN_MESSAGE_MAP(CSetupApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CSetupApp::InitInstance() {
    OSVERSIONINFOA version;
    ZeroMemory(&version, sizeof version);
    version.dwOSVersionInfoSize = sizeof version;
    ::GetVersionExA(&version);
    const product::WizardOptions options =
        product::ParseWizardOptions(product::ArgumentsOf(::GetCommandLineA()), true);
    // Family 0 marks a platform Setup does not run on; a silent run ends without a message.
    int family = PlatformFamily(version.dwPlatformId);
    if (family == 0) {
        if (!options.silent)
            ::MessageBoxA(nullptr, "Sorry, this program is not designed to run on this operating system",
                          "Platform error", MB_OK);
        return FALSE;
    }
    g_nPlatform = family;
    if (!product::PrepareRun(options, "Setup", true, m_log, g_nExitCode)) return FALSE;
    if (PackageInstalled()) {
        m_log.Write(std::string("refused ") + kPackageInstalledText);
        if (!options.silent)
            ::MessageBoxA(nullptr, kPackageInstalledText, product::kWizardCaption, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;  // g_nExitCode is still kExitRefused
    }
    // The silent run installs without the wizard and returns FALSE, so MFC runs no message loop
    // and ExitInstance returns the code that run produced.
    if (options.silent) {
        g_nExitCode = RunUnattendedSetup(options, m_log);
        return FALSE;
    }

    SetRegistryKey("Brindlecroft");
    CSetupSheet* sheet = new CSetupSheet(product::kWizardCaption, nullptr, 0);
    // A destination on the command line becomes the wizard's starting folder, given a trailing
    // backslash that respects the ANSI code page's lead bytes.
    if (!options.destination.empty())
        sheet->SetInstallDir(WithTrailingBackslash(options.destination.c_str(), product::IsAnsiLeadByte));
    sheet->SetWizardMode();
    // The wizard is modeless; as m_pMainWnd it keeps the application running, and ExitInstance
    // deletes it.
    sheet->Create(nullptr, static_cast<DWORD>(-1), 0);
    m_pMainWnd = sheet;
    return TRUE;
}

int CSetupApp::ExitInstance() {
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    CWinApp::ExitInstance();
    return g_nExitCode;
}

product::LogFile& SetupLog() { return theApp.m_log; }
