#pragma once
// Only makes itself findable: the last one that started is the instance.

#include "engine/core/Object.h"
#include "engine/core/objects/Component.h"

namespace game {

class AscpectRatioCalc final : public engine::Component {
public:
    static AscpectRatioCalc* Instance() { return instance_.get(); }
    void Start() override { instance_ = this; }

private:
    static inline engine::Handle<AscpectRatioCalc> instance_;
};

}  // namespace game
