/*
 * Builds the context in steps, from display through API and configuration to making it current.
 * The first step that fails leaves its text in reason and current false. Handles are stored as
 * soon as they are obtained, so the destructor releases just what was reached.
 */
#include "view/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace vorlakine {

namespace {

EGLDisplay surfacelessDisplay()
{
    // An extension function has to be looked up at run time, and the result is null where EGL
    // lacks it.
    auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!platformDisplay)
        return EGL_NO_DISPLAY;
    return platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

HeadlessContext::HeadlessContext()
{
    EGLDisplay egl = surfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (egl == EGL_NO_DISPLAY || !eglInitialize(egl, &major, &minor)) {
        reason = "no headless OpenGL (EGL's surfaceless platform of Mesa is missing)";
        return;
    }
    display = egl;
    // EGL starts out with OpenGL ES bound; this must precede eglCreateContext to get desktop
    // OpenGL.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        reason = "EGL offers no desktop OpenGL";
        return;
    }
    // A surface type of 0 demands none; left out, it would default to configurations that can draw
    // to windows.
    const EGLint attributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    eglChooseConfig(egl, attributes, &config, 1, &configs);
    EGLContext made = eglCreateContext(egl, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
    if (made == EGL_NO_CONTEXT) {
        reason = "no headless OpenGL context could be made";
        return;
    }
    context = made;
    current = eglMakeCurrent(egl, EGL_NO_SURFACE, EGL_NO_SURFACE, made) == EGL_TRUE;
    if (!current)
        reason = "the headless OpenGL context could not be made current";
}

HeadlessContext::~HeadlessContext()
{
    if (!display)
        return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context)
        eglDestroyContext(display, context);
    // The display stays initialised for the process: EGL displays are shared, and Mesa's
    // eglTerminate drops an allocation of its own that nothing frees afterwards.
}

} // namespace vorlakine
