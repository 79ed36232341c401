// The cross-promotion service's version body: a number only when the whole body is one.
#include <cctype>

#include "services/BoardAdsVantrel.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string body = fuzz::Text(data, size);
    if (const std::optional<int> version = BoardAdsVantrel::ParseVersion(body)) {
        fuzz::Require(*version >= 0);
        // Read back, the number is the body's digits without leading zeros.
        std::string digits;
        for (char c : body) {
            if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        }
        const size_t first = digits.find_first_not_of('0');
        fuzz::Require(std::to_string(*version) ==
                      (first == std::string::npos ? "0" : digits.substr(first)));
    }
    return 0;
}
