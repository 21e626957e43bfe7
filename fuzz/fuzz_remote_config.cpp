// A remote-configuration document from the network: read into its string values the way a fetch
// reads it, and each value read again as the JSON document it usually carries.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Json.hpp"
#include "engine/RemoteConfig.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values;
    std::vector<std::string> rejected;
    std::string error;
    if (engine::RemoteConfig::ParseDocument(text, values, rejected, error))
        for (const auto& [key, value] : values)
            if (auto doc = engine::ParseJson(value, &error)) (void)engine::DescribeJson(*doc);
    return 0;
}
