/*
 * Opens an EGL display that needs no window, creates a desktop OpenGL 3.3 core context on it and
 * makes that context current without a surface. Create does the whole sequence and hands back null
 * as soon as a step fails; the half-built object then cleans up through its destructor. The
 * display is found first, because the extension check, the config choice and the context all
 * depend on it. Since there is no default framebuffer, the user of the context has to bring one.
 */
#include "frontend/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <vector>

namespace frontend {
namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

// Looks for a whole word in a space-separated list. A bare strstr would also accept a name that is
// merely the start of a longer one, so both neighbours of the match are checked and the search
// goes on behind a false hit.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

EGLDisplay OpenDisplay(std::string* platform) {
    // Asked without a display, EGL lists its client extensions, or returns null where it does not
    // support that query; HasExtension takes null as an empty list.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    // Surfaceless first: it needs nothing from the environment.
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
            *platform = "surfaceless";
            return d;
        }
    }
    // Then any EGL device (Mesa offers a software one).
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (queryDevices && HasExtension(clientExtensions, "EGL_EXT_platform_device")) {
        EGLint count = 0;
        if (queryDevices(0, nullptr, &count) && count > 0) {
            std::vector<EGLDeviceEXT> devices(static_cast<size_t>(count));
            // The first query gave the number of devices, this one fills the array and sets count
            // to what was really written, which bounds the loop below.
            queryDevices(count, devices.data(), &count);
            for (EGLint i = 0; i < count; ++i) {
                EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[static_cast<size_t>(i)], nullptr);
                if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
                    *platform = "device";
                    return d;
                }
            }
        }
    }
    return EGL_NO_DISPLAY;
}

}  // namespace

// The context is released from the thread before it is destroyed, since EGL puts off destroying
// one that is still current. The display goes last, because the calls before it need it. With no
// display opened, just the thread's EGL state is released.
HeadlessContext::~HeadlessContext() {
    auto display = static_cast<EGLDisplay>(display_);
    if (display != EGL_NO_DISPLAY && display) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
        eglTerminate(display);
    }
    eglReleaseThread();
}

std::unique_ptr<HeadlessContext> HeadlessContext::Create(std::string* error) {
    std::unique_ptr<HeadlessContext> ctx(new HeadlessContext());
    EGLDisplay display = OpenDisplay(&ctx->platform_);
    if (display == EGL_NO_DISPLAY) {
        if (error) *error = "EGL offers no surfaceless or device display (is Mesa's libegl-mesa0 installed?)";
        return nullptr;
    }
    // Stored before the remaining checks, so that the early returns below terminate the display
    // through the destructor.
    ctx->display_ = display;
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        if (error) *error = "EGL cannot make a context current without a surface";
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        if (error) *error = "EGL has no desktop OpenGL";
        return nullptr;
    }
    // An exact 8-bit config: EGL may offer 10-bit ones first. The framebuffer is our own anyway.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                    EGL_ALPHA_SIZE, 8, EGL_NONE};
    // Asked twice: first for the number of matching configs, then for the configs themselves. The
    // sizes in the list are minimums, which is why the loop compares them exactly.
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, nullptr, 0, &count);
    std::vector<EGLConfig> configs(static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0) eglChooseConfig(display, configAttribs, configs.data(), count, &count);
    EGLConfig chosen = nullptr;
    for (EGLConfig c : configs) {
        EGLint r = 0, g = 0, b = 0, a = 0;
        eglGetConfigAttrib(display, c, EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, c, EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display, c, EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display, c, EGL_ALPHA_SIZE, &a);
        if (r == 8 && g == 8 && b == 8 && a == 8) {
            chosen = c;
            break;
        }
    }
    // Without an exact match the first config EGL offered will do. With none at all chosen stays
    // null, and eglCreateContext decides whether it accepts that.
    if (!chosen && !configs.empty()) chosen = configs.front();
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, chosen, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        if (error) *error = "EGL cannot create an OpenGL 3.3 core context";
        return nullptr;
    }
    ctx->context_ = context;
    if (!ctx->MakeCurrent()) {
        if (error) *error = "EGL cannot make the context current";
        return nullptr;
    }
    return ctx;
}

bool HeadlessContext::MakeCurrent() {
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_)) == EGL_TRUE;
}

}  // namespace frontend
