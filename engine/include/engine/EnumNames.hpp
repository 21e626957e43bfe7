#pragma once
/// Names of an enumeration's values, declared once beside the enumeration:
///
///     enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
///     template <>
///     inline const EnumNameList enumNames<RigidbodyType2D> = {{"Dynamic", 0}, {"Kinematic", 1}, {"Static",
///     2}};
///
/// Every declared setting of that type then takes the name or the number in scene files, and
/// --list-types shows the names. (A game enumeration is named inside `namespace engine`.)

#include <utility>
#include <vector>

namespace engine {

using EnumNameList = std::vector<std::pair<const char*, int>>;

template <class E>
inline const EnumNameList enumNames{};

}  // namespace engine
