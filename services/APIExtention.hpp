#pragma once
/// Small helpers of the service facade.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.hpp"

namespace starlock {

class APIExtention final {
public:
    APIExtention() = delete;

    /// None when `input` is none or empty; otherwise `input` without its carriage returns.
    static std::optional<std::string> CorrectString(const std::optional<std::string>& input) {
        if (!input || input->empty()) return std::nullopt;
        std::string out;
        out.reserve(input->size());
        for (char c : *input)
            if (c != '\r') out.push_back(c);
        return out;
    }
    /// The same, with none read as empty text.
    static std::string CorrectText(const std::string& input) { return CorrectString(input).value_or(""); }

    /// Shuffles in place: from the last index down to 1, swaps i with a j picked from 0..i-1
    /// (i itself is never picked).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t i = list.size(); i-- > 1;) {
            const size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)));
            std::swap(list[i], list[j]);
        }
    }
};

}  // namespace starlock
