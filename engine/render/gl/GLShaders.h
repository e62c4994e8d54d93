#pragma once
// GLSL sources of the OpenGL backend. Each is compiled after a "#version 330 core" line and the
// variant's defines.
namespace nw::gl {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullscreenVertex;
extern const char* const kBloomPrefilterFragment;
extern const char* const kDofPrepareFragment;
extern const char* const kDofGatherFragment;
extern const char* const kBloomApplyFragment;
extern const char* const kDofApplyFragment;

}  // namespace nw::gl
