#include "platform/render/NullRenderer.h"

void NullRenderer::Draw(const FrameDrawList& /*frame*/, int /*width*/, int /*height*/) { stats_ = RenderStats{}; }

bool NullRenderer::ReadBackBuffer(Image& /*out*/) { return false; }
