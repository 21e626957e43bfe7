/*
 * Keeps draw sources under ids that count upwards, and builds a frame by clearing the list,
 * letting each non-empty source add to it in id order, and sorting the result.
 */
#include "engine/Graphics.hpp"

#include <map>

namespace engine {
namespace {
std::map<int, Graphics::DrawSource>& Sources() {
    static std::map<int, Graphics::DrawSource> s;
    return s;
}
int g_nextId = 1;
}  // namespace

int Graphics::AddDrawSource(DrawSource source) {
    int id = g_nextId++;
    Sources()[id] = std::move(source);
    return id;
}

void Graphics::RemoveDrawSource(int id) {
    Sources().erase(id);
}

void Graphics::CollectFrame(DrawList& out) {
    out.Clear();
    for (auto& [id, source] : Sources())
        if (source) source(out);
    out.Sort();
}

}  // namespace engine
