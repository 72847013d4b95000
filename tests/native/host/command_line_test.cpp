// The saver's command line: switches, prefixes, program names and handle numbers.
#include "command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
struct Case {
    const char* line;
    RunMode mode;
    ParentSource source;
    std::uintptr_t parent;
};

// Each table row runs through here: it parses the line and checks all three results. SCOPED_TRACE
// adds the line to every failure message, because a failing row inside a loop would otherwise not
// say which line it was.
void Expect(const Case& c) {
    SCOPED_TRACE(std::string("command line: [") + c.line + "]");
    ParsedCommandLine parsed = ParseCommandLine(c.line);
    EXPECT_EQ(parsed.mode, c.mode);
    EXPECT_EQ(parsed.parentSource, c.source);
    EXPECT_EQ(parsed.parent, c.parent);
}

// Shorthand that keeps table rows on one line. Rows with no handle expect Number with parent 0,
// not a separate "absent" source.
constexpr auto Number = ParentSource::Number;
}  // namespace

TEST(CommandLine, TheSwitchesWindowsPasses) {
    // A line with no switch means Configure. A bare /c takes its parent from the foreground
    // window, but /c with a number uses that number. /p and /l both preview, and an unknown letter
    // gives None.
    const Case cases[] = {
        {"saver.scr", RunMode::Configure, Number, 0},
        {"saver.scr /c:1234", RunMode::Configure, Number, 1234},
        {"saver.scr /c 1234", RunMode::Configure, Number, 1234},
        {"saver.scr /c", RunMode::Configure, ParentSource::ForegroundWindow, 0},
        {"saver.scr /s", RunMode::FullScreen, Number, 0},
        {"saver.scr /p 1234", RunMode::Preview, Number, 1234},
        {"saver.scr /l 1234", RunMode::Preview, Number, 1234},
        {"saver.scr /p scrprev", RunMode::Preview, ParentSource::PreviewHost, 0},
        {"saver.scr /a 1234", RunMode::ChangePassword, Number, 1234},
        {"saver.scr /x", RunMode::None, Number, 0},
    };
    for (const Case& c : cases) Expect(c);
}

// After the whole word /copy-picture, the leading spaces are dropped and the rest of the line is
// kept as the path, inner spaces included.
TEST(CommandLine, TheSaversOwnPictureWorkerTakesTheRestAsItsPath) {
    const ParsedCommandLine worker =
        ParseCommandLine("\"C:\\saver.scr\" /copy-picture  C:\\My Pictures\\a b.jpg");
    EXPECT_EQ(worker.mode, RunMode::CopyPicture);
    EXPECT_STREQ(worker.picture, "C:\\My Pictures\\a b.jpg");
    // Only the whole word: anything shorter is still a switch letter.
    EXPECT_EQ(ParseCommandLine("saver.scr /copy-pictures x").mode, RunMode::Configure);
    // Outside the worker mode the picture stays null.
    EXPECT_EQ(ParseCommandLine("saver.scr /c").picture, nullptr);
}

TEST(CommandLine, ProgramNameQuotedOrNot) {
    // A quoted program name may be followed directly by the switch. An unterminated quote takes
    // the rest of the line, so its /s is never seen and the mode falls back to Configure.
    const Case cases[] = {
        {"\"C:\\Program Files\\My Saver\\saver.scr\" /s", RunMode::FullScreen, Number, 0},
        {"\"C:\\Program Files\\My Saver\\saver.scr\"/s", RunMode::FullScreen, Number, 0},
        {"\"C:\\Program Files\\My Saver\\saver.scr\"", RunMode::Configure, Number, 0},
        {"\"C:\\unterminated /s", RunMode::Configure, Number, 0},
        {"C:\\WINDOWS\\SYSTEM\\SAVER.SCR    /p 77", RunMode::Preview, Number, 77},
        {"saver.scr ", RunMode::Configure, Number, 0},
        {"", RunMode::Configure, Number, 0},
    };
    for (const Case& c : cases) Expect(c);
    // A null line is handled like an empty one.
    EXPECT_EQ(ParseCommandLine(nullptr).mode, RunMode::Configure);
}

TEST(CommandLine, PrefixesAndLetterCase) {
    // The / or - prefix is optional, letter case is ignored, and any words after the switch are
    // ignored.
    for (const char* line : {"s.scr -S", "s.scr /s", "s.scr S", "s.scr s", "s.scr /S extra words"})
        Expect({line, RunMode::FullScreen, Number, 0});
    for (const char* line : {"s.scr C", "s.scr -c"}) Expect({line, RunMode::Configure, ParentSource::ForegroundWindow, 0});
    Expect({"s.scr -P 5", RunMode::Preview, Number, 5});
    Expect({"s.scr L5", RunMode::Preview, Number, 5});
    Expect({"s.scr A:9", RunMode::ChangePassword, Number, 9});
    // Only the space is skipped before the switch; a tab makes it an unknown letter.
    Expect({"s.scr \t/s", RunMode::None, Number, 0});
    // The second slash is taken as the switch letter, and it is unknown.
    Expect({"s.scr //s", RunMode::None, Number, 0});
    // A prefix with no letter after it also gives None.
    Expect({"s.scr /", RunMode::None, Number, 0});
}

TEST(CommandLine, SeparatorsAfterTheLetter) {
    Expect({"s.scr /p:5678", RunMode::Preview, Number, 5678});
    Expect({"s.scr /p   5678", RunMode::Preview, Number, 5678});
    // Any mix of colons and spaces between the letter and the number is skipped.
    Expect({"s.scr /p: : 5678", RunMode::Preview, Number, 5678});
    // /c with only separators after it still counts as having no number, so the foreground window
    // is used.
    Expect({"s.scr /c:", RunMode::Configure, ParentSource::ForegroundWindow, 0});
    Expect({"s.scr /c: ", RunMode::Configure, ParentSource::ForegroundWindow, 0});
    // /a with no number keeps the Number source with 0, unlike /c.
    Expect({"s.scr /a", RunMode::ChangePassword, Number, 0});
}

TEST(CommandLine, PreviewHostNameIsExact) {
    for (const char* line : {"s.scr /p scrprev", "s.scr /p ScrPrev", "s.scr /p SCRPREV", "s.scr /l:scrprev"})
        Expect({line, RunMode::Preview, ParentSource::PreviewHost, 0});
    // A trailing space, any other mix of case, or extra letters make the word no match. It is then
    // read as a number, which gives 0.
    for (const char* line : {"s.scr /p scrprev ", "s.scr /p Scrprev", "s.scr /p scrprevx"})
        Expect({line, RunMode::Preview, Number, 0});
}

TEST(CommandLine, HandleNumbers) {
    // Digits are read up to the first non-digit; a leading + is accepted, and no digits at all
    // gives 0.
    Expect({"s.scr /p 12ab", RunMode::Preview, Number, 12});
    Expect({"s.scr /p abc", RunMode::Preview, Number, 0});
    Expect({"s.scr /c:+42", RunMode::Configure, Number, 42});
    Expect({"s.scr /c x", RunMode::Configure, Number, 0});
    // Windows writes handles unsigned; values past 2^31 must not turn negative or clamp.
    Expect({"s.scr /p 4294967295", RunMode::Preview, Number, 4294967295u});
    // Here leading tabs and newlines are skipped too, unlike before the switch letter.
    EXPECT_EQ(ParseHandleNumber(" \t\n42"), 42u);
    // A minus sign wraps the value around instead of failing, so -1 becomes all bits set.
    EXPECT_EQ(ParseHandleNumber("-1"), ~std::uintptr_t{0});
    // A lone sign, an empty string and a value too large for the type all give 0.
    EXPECT_EQ(ParseHandleNumber("-"), 0u);
    EXPECT_EQ(ParseHandleNumber(""), 0u);
    EXPECT_EQ(ParseHandleNumber("99999999999999999999999999"), 0u);
}
