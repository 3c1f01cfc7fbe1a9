// getbm on a 20-character shop name against a plain top-down search that reads the table
// file into lines on every call, the way the codes used to be looked up.
#include "spellkey/SpellKey.h"

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A supplier name of 20 characters (40 GBK bytes).
const char* const kNameUtf8 = "广州白云区鑫源服装贸易有限公司女装批发部";
// Filled once in main with the name in GBK; main stops with status 1 unless it holds exactly 40
// bytes, so every benchmark sees the full name.
std::string kName;

std::string toGbk(const char* utf8)
{
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == iconv_t(-1))
        return {};
    // The output is sized at twice the input. If the converter cannot be opened or the conversion
    // fails, an empty string is returned, which then fails main's 40-byte check.
    std::string in(utf8), out(in.size() * 2, '\0');
    char* src = in.data();
    char* dst = out.data();
    std::size_t srcLeft = in.size(), dstLeft = out.size();
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != std::size_t(-1);
    iconv_close(cd);
    // dstLeft counts the bytes iconv left unwritten, so this keeps only the converted bytes.
    out.resize(out.size() - dstLeft);
    return ok ? out : std::string();
}

// The same directory is handed to getbm through SPELLKEY_CACHE_DIR, so the linear search reads the
// table files that getbm writes there.
std::filesystem::path g_cacheDir;

std::vector<unsigned char> bufferOf(const std::string& text)
{
    // A length-prefixed buffer: byte 0 holds the length and the text follows it. The 40-byte name
    // gives b[0] = 40.
    std::vector<unsigned char> b(256, 0);
    b[0] = static_cast<unsigned char>(text.size());
    std::memcpy(b.data() + 1, text.data(), text.size());
    return b;
}

// The baseline: load the whole file into lines, then for each character take the first
// line that starts with its two bytes.
std::string linearCodes(const std::string& text, int mode)
{
    // Modes 1 and 2 read the first table, and modes 3 and 4 read the second.
    const char* name = mode <= 2 ? "五笔V100.TXT" : "拼音V100.TXT";
    std::ifstream in(g_cacheDir / name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Single-byte characters, and a lead byte left alone at the end, are skipped. A two-byte
        // character uses both i and i+1.
        if (static_cast<unsigned char>(text[i]) <= 0x7F || i + 1 == text.size())
            continue;
        const std::string_view key(text.data() + i, 2);
        ++i;
        for (const std::string& line : lines) {
            if (line.size() < 2 || std::string_view(line).substr(0, 2) != key)
                continue;
            // The code is at most 10 bytes after the two key bytes, with control characters and
            // spaces trimmed from both ends.
            std::string_view code = std::string_view(line).substr(2, 10);
            while (!code.empty() && static_cast<unsigned char>(code.front()) <= ' ')
                code.remove_prefix(1);
            while (!code.empty() && static_cast<unsigned char>(code.back()) <= ' ')
                code.remove_suffix(1);
            if (!code.empty()) {
                // Modes 1 and 3 keep only the code's first byte. The other modes keep the whole
                // code plus a space.
                if (mode == 1 || mode == 3)
                    result += code.front();
                else
                    result.append(code).append(" ");
            }
            // Only the first line with the key counts, even when its code is empty.
            break;
        }
    }
    // Capped at 255 bytes, the most that getbm's length byte can report.
    return result.substr(0, 255);
}

void BM_getbm(benchmark::State& state)
{
    const int mode = int(state.range(0));
    const auto input = bufferOf(kName);
    for (auto _ : state) {
        // The buffer is copied on every iteration because getbm writes its result back into it.
        auto b = input;
        if (!getbm(b.data(), 255, mode))
            state.SkipWithError("getbm failed");
        benchmark::DoNotOptimize(b.data());
    }
}

void BM_linearSearch(benchmark::State& state)
{
    const int mode = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(linearCodes(kName, mode));
}

// Mode 2 is checked in main but not timed.
BENCHMARK(BM_getbm)->Arg(3)->Arg(4)->Arg(1);
BENCHMARK(BM_linearSearch)->Arg(3)->Arg(4)->Arg(1);

} // namespace

int main(int argc, char** argv)
{
    kName = toGbk(kNameUtf8);
    if (kName.size() != 40)
        return 1;
    char dir[] = "/tmp/spellkey-bench-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    g_cacheDir = dir;
    setenv("SPELLKEY_CACHE_DIR", dir, 1);

    // Both baselines read the files getbm writes; check they agree before timing.
    for (int mode = 1; mode <= 4; ++mode) {
        auto b = bufferOf(kName);
        if (!getbm(b.data(), 255, mode)
            || std::string(reinterpret_cast<char*>(b.data() + 1), b[0]) != linearCodes(kName, mode)) {
            std::fprintf(stderr, "getbm and the linear search disagree in mode %d\n", mode);
            return 1;
        }
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_cacheDir);
    return 0;
}
