// Parsing of the saver's command line; see command_line.h.
#include "command_line.h"

#include <cstring>

// Holds the mode the saver runs in; None until it is set.
RunMode g_runMode = RunMode::None;

namespace {
// Space and '\t' through '\r', the C locale's white space, tested without a locale.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* SkipSpacesAndColons(const char* p) {
    while (*p == ' ' || *p == ':') ++p;
    return p;
}
}  // namespace

// Overflow gives 0 rather than a wrapped value. On 32 bits, "4294967296" returns 0.
std::uintptr_t ParseHandleNumber(const char* p) {
    while (IsCSpace(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    std::uintptr_t value = 0;
    constexpr std::uintptr_t kMax = ~std::uintptr_t{0};
    for (; *p >= '0' && *p <= '9'; ++p) {
        std::uintptr_t digit = static_cast<std::uintptr_t>(*p - '0');
        if (value > (kMax - digit) / 10) return 0;
        value = value * 10 + digit;
    }
    // A negative number wraps as an unsigned conversion does, so a handle that was
    // printed as a signed value still names the same window.
    return negative ? 0 - value : value;
}

ParsedCommandLine ParseCommandLine(const char* text) {
    ParsedCommandLine result;
    const char* p = text ? text : "";

    // The program name, quoted or not, and the one character that ends it.
    if (*p == '"') {
        ++p;
        while (*p && *p != '"') ++p;
    } else {
        while (*p && *p != ' ') ++p;
    }
    // Steps over the closing quote or the space that ended the name, if there is one.
    if (*p) ++p;
    while (*p == ' ') ++p;

    // No arguments at all means Configure, with no parent window.
    if (!*p) {
        result.mode = RunMode::Configure;
        return result;
    }
    if (*p == '-' || *p == '/') ++p;

    // Matched only in lower case, and only with a following space. Everything after the spaces is
    // the picture path, unchanged.
    static const char kCopyPicture[] = "copy-picture ";
    if (std::strncmp(p, kCopyPicture, sizeof kCopyPicture - 1) == 0) {
        result.mode = RunMode::CopyPicture;
        const char* path = p + sizeof kCopyPicture - 1;
        while (*path == ' ') ++path;
        result.picture = path;
        return result;
    }

    switch (*p) {
    case 'p': case 'P': case 'l': case 'L': {
        result.mode = RunMode::Preview;
        const char* rest = SkipSpacesAndColons(p + 1);
        // These three spellings take the preview host as the parent. Any other text is read as a
        // window number.
        if (std::strcmp(rest, "scrprev") == 0 || std::strcmp(rest, "ScrPrev") == 0 ||
            std::strcmp(rest, "SCRPREV") == 0)
            result.parentSource = ParentSource::PreviewHost;
        else
            result.parent = ParseHandleNumber(rest);
        break;
    }
    case 's': case 'S':
        result.mode = RunMode::FullScreen;
        break;
    case 'c': case 'C': {
        result.mode = RunMode::Configure;
        const char* rest = SkipSpacesAndColons(p + 1);
        // A "c" with no handle uses the foreground window as the parent.
        if (*rest)
            result.parent = ParseHandleNumber(rest);
        else
            result.parentSource = ParentSource::ForegroundWindow;
        break;
    }
    case 'a': case 'A':
        result.mode = RunMode::ChangePassword;
        result.parent = ParseHandleNumber(SkipSpacesAndColons(p + 1));
        break;
    // An unknown letter leaves the mode at None.
    default:
        break;
    }
    return result;
}
