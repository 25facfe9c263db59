#pragma once
// The controller of an effect described as data: its host parameters from a table, the
// program data its processor forwards, and its processor's state as a legacy program
// chunk (else the framework state record). An effect overrides a hook only where it does
// more, and calls the base's from there.
//
//   extern const ControllerDescription kControllerDescription; // the effect's data
//   class Controller : public DescribedController<Controller, kControllerDescription> { ... };
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/controller/editcontroller.h"
#include "framework/controller/parametertable.h"
#include "framework/controller/programdatalistener.h"

namespace LYR3::Controller {

struct ControllerDescription {
    ParameterTable parameters; // in the host's order
    uint32_t chunkId;          // of the processor's legacy program chunk
    ParamID bypassId;          // set from the chunk header's flag
    // Values taken from the current program, ids 0 up, before Bypass.
    size_t stateValueCount;
};

// D: a description with static storage that has at least ControllerDescription's fields.
template <class C, const auto& D>
class DescribedController : public EditController<C> {
public:
    bool initParameters(const std::shared_ptr<ParameterContainer>& container) override {
        declareParameters(*container, D.parameters);
        return true;
    }

    bool onInitialize() override {
        Corvane::Lyr::registerLegacyProgramListDataMessageListener(this->messaging(), this->parameters(),
                                                                   this->componentHandler());
        return true;
    }

    // The current program's values applied in id order, then Bypass from the header's
    // flag; a stream without the chunk is read as the framework state record.
    bool loadComponentState(IO::IBStreamWrapper& stream, IAttributeStore*) override {
        return this->loadProgramComponentState(stream, D.chunkId, D.bypassId, D.stateValueCount);
    }
};

} // namespace LYR3::Controller
