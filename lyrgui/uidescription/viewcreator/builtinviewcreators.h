#pragma once
// The library's own view creators, one static instance each, made and registered in
// this order on the view factory's first lookup: so after every creator registered
// while the library started (the bundle's own), whatever order the linker gave the
// static initialisers.
#include <vector>

namespace LYRGUI {
class IViewCreator;
namespace UIViewCreator {

// In the order they registered; the first call makes and registers them.
const std::vector<const IViewCreator*>& builtInViewCreators();

} // namespace UIViewCreator
} // namespace LYRGUI
