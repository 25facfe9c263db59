/*
 * Feeds one program chunk from a file to a new processor and reports whether the news reached its
 * controller. The chunk goes in through the processor's program-list interface while a Connection
 * links the two halves; a recording handler on the controller then shows whether a restart was
 * requested, and the parameters are printed. Once the controller exists, failures are kept in
 * status instead of returned at once, so that terminate is still reached.
 */
#include "tools/lyrhost/stateprogram.h"

#include <cstdio>

#include "framework/base/interfaceptr.h"
#include "framework/base/textconvert.h"
#include "framework/interfaces/iconnectionpoint.h"
#include "framework/interfaces/iprogramlistdata.h"
#include "tools/hostobjects/componenthandler.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/lyrhost/bundle.h"
#include "tools/lyrhost/effectsession.h"
#include "tools/lyrhost/filebytes.h"

namespace LyrHost {

namespace {

int fail(const std::string& error)
{
    std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
    return kExitFailed;
}

// Text that cannot be converted becomes an empty string, so it prints as an empty column.
std::string utf8(const char16_t* text) { return LYR3::utf16ToUtf8(text).value_or(std::string()); }

// Prints one line per parameter, skipping those the controller does not describe. If it gives no
// text for a value, the normalized number is shown in its place; units are appended after a space
// when there are any.
void printParameters(LYR3::IEditController& controller)
{
    const int32_t count = controller.countParameters();
    for (int32_t i = 0; i < count; ++i) {
        LYR3::ParameterInfo info{};
        if (controller.describeParameter(i, &info) != LYR3::kResultOk)
            continue;
        LYR3::String128 text{};
        const double value = controller.parameterNormalizedValue(info.id);
        std::string shown = controller.parameterValueToText(info.id, value, text) == LYR3::kResultOk
                                ? utf8(text)
                                : std::to_string(value);
        const std::string units = utf8(info.units);
        if (!units.empty())
            shown += " " + units;
        std::printf("%u\t%s\t%s\n", static_cast<unsigned>(info.id), utf8(info.title).c_str(), shown.c_str());
    }
}

// The two halves connected to each other for as long as it lives.
class Connection {
public:
    // Both halves must offer the connection interface and both must accept the other; the chain
    // stops at the first refusal and leaves connected_ false.
    Connection(LYR3::FUnknown* processor, LYR3::FUnknown* controller)
        : a_(LYR3::InterfacePtr<LYR3::IConnectionPoint>::query(processor)),
          b_(LYR3::InterfacePtr<LYR3::IConnectionPoint>::query(controller))
    {
        connected_ = a_ && b_ && a_->connectPeer(b_.get()) == LYR3::kResultOk &&
                     b_->connectPeer(a_.get()) == LYR3::kResultOk;
    }
    ~Connection()
    {
        // Depends on the two interfaces, not on connected_, so that a link made in one direction
        // only is undone as well.
        if (a_ && b_) {
            a_->disconnectPeer(b_.get());
            b_->disconnectPeer(a_.get());
        }
    }
    // A copy would disconnect the same pair a second time when it is destroyed.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool connected() const { return connected_; }

private:
    LYR3::InterfacePtr<LYR3::IConnectionPoint> a_, b_;
    bool connected_ = false;
};

} // namespace

int runStateProgram(const std::vector<std::string>& args)
{
    // runState passes the arguments on after seeing "program" without checking their number, so
    // the exact count is checked here before args[3] is used.
    if (args.size() != 4 || args[2] != "program") {
        std::fprintf(stderr, "usage: lyrhost state BUNDLE EFFECT program FILE\n");
        return kExitUsage;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!readFileBytes(args[3], bytes, error))
        return fail(error);

    Bundle bundle;
    if (!bundle.open(args[0], error))
        return fail(error);
    EffectSession session;
    if (!session.create(bundle, args[1], error) || !session.start(2, 44100.0, LYR3::kSample32, 256, error))
        return fail(error);
    // Asked before the controller is created, so this failure can return with nothing to
    // terminate.
    auto programs = LYR3::InterfacePtr<LYR3::IProgramListData>::query(session.component());
    if (!programs)
        return fail(args[1] + ": the processor has no program-list interface");

    // The controller holds its handler without a reference: the handler outlives it.
    auto handler = LYR3::Host::RecordingComponentHandler::make();
    auto controller = session.createController(error);
    if (!controller)
        return fail(error);
    // Attached before the connection and the import, so that a restart requested during either is
    // counted.
    controller->attachComponentHandler(handler.get());
    int status = kExitOk;
    {
        // The inner block ends the connection before the controller is terminated.
        Connection connection(session.component(), controller.get());
        if (!connection.connected()) {
            status = fail("the processor and the controller do not connect");
        } else {
            auto stream = LYR3::Host::HostMemoryStream::withBytes(bytes);
            const int32_t r = programs->importProgramData(0, 0, stream.get());
            if (r != LYR3::kResultOk) {
                status = fail("the processor refused the program in " + args[3] + " (result " + std::to_string(r) + ")");
            } else {
                session.apply({});  // the processor takes the values with its next block
                // An accepted program still ends in a failed status if no restart was recorded;
                // the parameters are printed either way, to show what the controller holds.
                const bool told = handler->count(LYR3::Host::RecordingComponentHandler::Kind::Restart) > 0;
                std::printf("processor: program accepted; the controller was %s\n",
                            told ? "told and restarted" : "not told");
                printParameters(*controller);
                if (!told)
                    status = kExitFailed;
            }
        }
    }
    controller->terminate();
    return status;
}

} // namespace LyrHost
