#include "meta/TextEnd.hpp"

#include <charconv>

#include "engine/SceneManager.hpp"
#include "meta/TexLevel.hpp"

namespace starlock {

using namespace engine;

void TextEnd::Start() {
    if (!text) text = GetComponent<Text>();
    level = SceneManager::GetActiveSceneName();
    const std::string number = TexLevel::NumberText(level);
    end = 0;
    const char* first = number.data();
    const char* last = number.data() + number.size();
    int parsed = 0;
    // The whole text must be a number, as an integer parse would require.
    if (auto [ptr, ec] = std::from_chars(first, last, parsed);
        ec == std::errc() && ptr == last && !number.empty())
        end = parsed;
    if (Text* label = text.Get()) label->text = "LEVEL " + std::to_string(end + 1);
}

}  // namespace starlock
