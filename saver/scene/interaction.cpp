// What the pointer, the buttons and the keypad do to the scene.
#include "scene.h"

#include <GL/gl.h>

#include <cstddef>

#include "scene_state.h"
#include "settings.h"
#include "textures.h"

// A pointer outside every monitor (a negative index) leaves steerRate as it was. Otherwise the new
// rate comes from the old one and the pointer's place against that monitor's centre.
void SteerFromPointer(int x, int y) {
    const int monitor = MonitorAt(g_scene.monitors, x, y);
    if (monitor < 0) return;
    const ScreenPoint centre = CentreOfMonitor(g_scene.monitors[static_cast<std::size_t>(monitor)]);
    g_scene.steerRate = SteerRateFor(g_scene.steerRate, centre, x, y);
}

// The flag and the GL state flip together; the GL call acts on the context that is current on the
// calling thread.
void ToggleLighting() {
    g_scene.lightingOn = !g_scene.lightingOn;
    if (g_scene.lightingOn)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
}

namespace {
// A texture set by policy stays as the administrator chose it.
bool TextureManaged(std::int32_t SaverSettings::*field) { return g_settings && g_settings->Managed(field); }
}  // namespace

// A managed backdrop texture ignores the keypad. Otherwise the next slot is picked among the
// model's materials, allowing for whether a backdrop picture is set.
void CycleBackTexture() {
    if (TextureManaged(&SaverSettings::backTexture)) return;
    backTextureSlot = NextTextureChoice(backTextureSlot, g_scene.model.materialCount,
                                        PictureSet(PicturePlace::Backdrop));
}

void CycleIconTexture() {
    if (TextureManaged(&SaverSettings::iconTexture)) return;
    iconTextureSlot = NextTextureChoice(iconTextureSlot, g_scene.model.materialCount,
                                        PictureSet(PicturePlace::Logo));
}
