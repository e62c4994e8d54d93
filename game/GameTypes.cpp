// Registration of the game's component types with the content system.
namespace nw::game {
void RegisterGameTypes() {}
}  // namespace nw::game
