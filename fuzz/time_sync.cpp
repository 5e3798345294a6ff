// The time-synchronisation answer's body through the server-time deserializer: read on a worker
// of the application's task pool, handed back through the main-thread queue.
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"
#include "server/api/ServerTimeDeserializer.h"

#include <cstddef>
#include <cstdint>
#include <string>

using platform::engine::Application;
using platform::engine::MainThread;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One application and one deserializer for the whole run, as in the client.
    static Application application;
    static ServerTimeDeserializer deserializer;

    bool delivered = false;
    deserializer.Deserialize(std::string(reinterpret_cast<const char*>(data), size),
        [&delivered](const ServerTimeDeserializer::Result&) { delivered = true; });
    application.GetTaskPool().WaitIdle();
    MainThread::Drain();
    if (!delivered) {
        __builtin_trap();
    }
    return 0;
}
