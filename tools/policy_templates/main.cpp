// policy_templates FOLDER: writes FOLDER/Whirlmark.admx and FOLDER/en-US/Whirlmark.adml,
// the administrative templates of the saver's settings. Exit 1 with one error line when
// they cannot be made or written.
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "policy_templates.h"

namespace {
bool Write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: policy_templates FOLDER\n");
        return 1;
    }
    const PolicyTemplates t = MakePolicyTemplates();
    if (!t.error.empty()) {
        std::fprintf(stderr, "policy_templates: error: %s\n", t.error.c_str());
        return 1;
    }
    const std::string folder = argv[1];
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/en-US").c_str(), 0755);
    if (!Write(folder + "/Whirlmark.admx", t.admx) || !Write(folder + "/en-US/Whirlmark.adml", t.adml)) {
        std::fprintf(stderr, "policy_templates: error: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
