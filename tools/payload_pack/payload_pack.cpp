// payload_pack: makes the payload a single-file Setup carries (pack/payload.h).
//   payload_pack OUT FILE...
// Each file is carried under its own name, in the order given; .exe and .scr files go
// through the code filter. Prints the sizes; exit code 1 with a one-line error.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "payload.h"
#include "payload_maker.h"

namespace {

bool EndsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "payload_pack: error: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: payload_pack OUT FILE...");
    std::vector<pack::FileToCarry> files;
    std::size_t total = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string path = argv[i];
        std::ifstream in(path, std::ios::binary);
        if (!in) return Fail(path + ": cannot be read");
        pack::FileToCarry file;
        file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const std::size_t slash = path.find_last_of("/\\");
        file.name = slash == std::string::npos ? path : path.substr(slash + 1);
        file.program = EndsWith(file.name, ".exe") || EndsWith(file.name, ".scr");
        if (file.name.empty() || file.name.size() > pack::kMaxName) return Fail(path + ": name too long");
        total += file.bytes.size();
        files.push_back(std::move(file));
    }
    if (files.size() > pack::kMaxFiles || total > pack::kMaxTotal) return Fail("too much to carry");
    const std::vector<std::uint8_t> payload = pack::MakePayload(files);
    // The payload must give back what went in before it is written.
    pack::Payload check;
    if (!check.Open(payload.data(), payload.size())) return Fail("the payload made does not read back");
    for (const pack::FileToCarry& file : files) {
        std::vector<std::uint8_t> back;
        const pack::CarriedFile* carried = check.Find(file.name);
        if (!carried || !check.Extract(*carried, back) || back != file.bytes)
            return Fail(file.name + " does not unpack to its bytes");
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    if (!out) return Fail(std::string(argv[1]) + ": cannot be written");
    std::printf("payload_pack: %zu files, %zu bytes packed into %zu\n", files.size(), total, payload.size());
    return 0;
}
