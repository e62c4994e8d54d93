/*
 * Keeps an enabled light listed with its engine's render service until it is disabled.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderService.h"

namespace nw {

void Light::OnEnable() { RenderService::Of(engine()).Add(*this); }

void Light::OnDisable() {
    if (RenderService* service = RenderService::Find(engine())) service->Remove(*this);
}

}  // namespace nw
