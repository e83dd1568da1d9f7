#pragma once
// The one drawing of a view: projection, fixed-function state, background, the space and
// the render stores drawn over it. The screen, the program's export and the companion's
// figures all draw through drawScene, so that a figure cannot differ from the screen.

#include <vector>

#include "model/Color.h"
#include "model/DrawStyle.h"

namespace vorlakine {

class GLContainer;
class Space;
class ViewState;

struct Scene {
    const Space* space = nullptr;
    const std::vector<GLContainer*>* overlays = nullptr;  // drawn after the space, in order
    const ViewState* view = nullptr;
};

// Viewport and projection of a view of a space of this dimension, in the current context.
void setViewProjection(int dimension, int width, int height);
// The fixed-function state of a space of this dimension; the light is given in the
// coordinates of the modelview matrix current at the call.
void initViewGL(int dimension);

// Draws the scene into the current context's framebuffer of width x height pixels. The light
// sits at the eye, whatever the view's state and whatever an earlier frame left in the
// context, so that every frame of a state is lit alike.
void drawScene(const Scene& scene, int width, int height, const DrawStyle& style = DrawStyle());

} // namespace vorlakine
