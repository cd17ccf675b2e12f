#pragma once
// Text conversion through glibc's iconv, for the code pages of texts in files.
#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <string>
#include <string_view>

namespace pendra {

// A conversion handle. Opening one costs far more than converting a text, so callers keep
// theirs for the thread's life.
class IconvConverter {
public:
    IconvConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvConverter()
    {
        if (valid())
            iconv_close(cd_);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts `input`. At an unconvertible input sequence, `badLength` tells how many
    // bytes to skip (given the first of them), `replacement` is written, and the walk goes
    // on. Without a handle the input comes back as it is.
    template <typename BadLength>
    std::string convert(std::string_view input, BadLength badLength, std::string_view replacement) const
    {
        if (!valid())
            return std::string(input);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // the initial state, whatever the last text left
        std::string out;
        out.reserve(input.size() * 2);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char buffer[1024];
        while (inLeft > 0) {
            char* o = buffer;
            std::size_t oLeft = sizeof buffer;
            std::size_t r = iconv(cd_, &in, &inLeft, &o, &oLeft);
            out.append(buffer, static_cast<std::size_t>(o - buffer));
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
                std::size_t skip = std::min(badLength(static_cast<unsigned char>(*in)), inLeft);
                in += skip;
                inLeft -= skip;
                out.append(replacement);
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        // Code pages that combine characters (Hebrew, Vietnamese) hold the last one back
        // until told that the text ends.
        char* o = buffer;
        std::size_t oLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &o, &oLeft);
        out.append(buffer, static_cast<std::size_t>(o - buffer));
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace pendra
