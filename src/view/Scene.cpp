/*
 * Draws one complete frame into whatever framebuffer is bound: projection, fixed-function state,
 * clearing, then the space and its overlays under the view's matrix. drawScene sets all of this
 * anew each time, so a window and an offscreen frame get the same picture. The scene's space and
 * view must not be null; overlays may be.
 */
#include "view/Scene.h"

#include <FL/gl.h>

#include "model/GLContainer.h"
#include "model/Space.h"
#include "view/ScreenMarkers.h"
#include "view/ViewState.h"

namespace vorlakine {

void setViewProjection(int dimension, int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    // The same projection finds the point under the pointer.
    glLoadMatrixd(viewProjectionMatrix(dimension, width, height).data());
    // Leaves the modelview matrix selected, so that later matrix loads do not overwrite the
    // projection.
    glMatrixMode(GL_MODELVIEW);
}

// A context keeps its state between frames, so the flat branch switches off each capability the
// solid one enables; otherwise a plane drawn after a solid would stay lit and depth-tested.
void initViewGL(int dimension)
{
    const bool solid = dimension > 2;
    glShadeModel(GL_SMOOTH);
    if (solid)
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glClearStencil(0);
    if (solid) {
        glEnable(GL_DEPTH_TEST);
        glClearDepth(1.0);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
        const GLfloat diffuse[] = {0.7f, 0.7f, 0.7f, 1.0f};
        const GLfloat specular[] = {1.0f, 1.0f, 1.0f, 1.0f};
        const GLfloat position[] = {0.0f, 0.0f, 0.0f, 1.0f};
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
        // OpenGL transforms a light's position by the modelview matrix of this moment. drawScene
        // has just loaded the identity, so the light sits at the eye and does not turn with the
        // model.
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        glEnable(GL_LIGHT0);
    } else {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_LIGHT0);
    }
    glLineWidth(2.0f);
    glEnable(GL_LINE_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
}

void drawScene(const Scene& scene, int width, int height, const DrawStyle& style)
{
    const int dimension = scene.space->dimension();
    setViewProjection(dimension, width, height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    initViewGL(dimension);
    const Color background = scene.space->getColor();
    glClearColor(background.red() / 255.0f, background.green() / 255.0f, background.blue() / 255.0f,
                 background.alpha() / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Loaded only after initViewGL, which needs the identity for its light.
    glLoadMatrixd(scene.view->matrix());
    scene.space->draw(style);
    // Overlays come last: flat views have no depth test, so what is drawn later lies on top.
    if (scene.overlays)
        for (const GLContainer* overlay : *scene.overlays)
            overlay->draw(style);
}

} // namespace vorlakine
