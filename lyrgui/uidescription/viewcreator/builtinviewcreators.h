#pragma once
// The library's own view creators, one static instance each, registered while the
// library starts in this order (after the bundle's own, which register earlier).
#include <vector>

namespace LYRGUI {
class IViewCreator;
namespace UIViewCreator {

// In the order they registered.
const std::vector<const IViewCreator*>& builtInViewCreators();

} // namespace UIViewCreator
} // namespace LYRGUI
