#pragma once
// Writes the screenshots the game asked for (engine::ScreenCapture) from the frame just drawn: the frame
// is read back once however many requests wait, since a read-back costs milliseconds.

namespace engine {
class World;
}

namespace frontend {

class Renderer;

// Call after Draw. Failures are logged with the file's name; the game goes on.
void WriteRequestedCaptures(engine::World& world, const Renderer& renderer);

}  // namespace frontend
