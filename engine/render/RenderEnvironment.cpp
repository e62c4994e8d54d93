/*
 * Lists an enabled environment with the render service; disabling uses Find, which never creates
 * the service.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/render/RenderService.h"

namespace nw {

void RenderEnvironment::OnEnable() { RenderService::Of(engine()).Add(*this); }

void RenderEnvironment::OnDisable() {
    if (RenderService* service = RenderService::Find(engine())) service->Remove(*this);
}

}  // namespace nw
