#pragma once
// An OpenGL 3.3 core context without a window or an X server: EGL on Mesa's surfaceless platform (or,
// failing that, its software device). The renderer draws into its own framebuffer, so no surface is
// needed at all.

#include <memory>
#include <string>

namespace frontend {

class HeadlessContext {
public:
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    // Made current on the calling thread; null with a message when EGL cannot give one.
    static std::unique_ptr<HeadlessContext> Create(std::string* error);
    bool MakeCurrent();
    const std::string& platform() const { return platform_; }

private:
    HeadlessContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    std::string platform_;
};

}  // namespace frontend
