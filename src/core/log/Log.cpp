/*
 * Passes each message to the platform log and to LogHistory, from which the log window later takes
 * it. Errors go to the crash reporter alone.
 */
#include "core/log/Log.h"

#include "core/log/LogHistory.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/CrashReporter.h"

#include <string>

using platform::log::PlatformLog;

#if !CLUB_PRODUCTION
// The header already gives these five levels empty bodies in production, so these definitions must
// stay inside the guard.
void Log::Debug(std::string_view obj)
{
    PlatformLog::Write(PlatformLog::Kind::DEBUG, obj);
    // The history has no debug kind: these traces are kept as INFO, even while the platform log's
    // debug level is off.
    LogHistory::Add(LogHistory::Kind::INFO, obj);
}

void Log::DebugInfo(std::string_view obj)
{
    PlatformLog::Write(PlatformLog::Kind::LOG, obj);
    LogHistory::Add(LogHistory::Kind::INFO, obj);
}

void Log::Warning(std::string_view obj)
{
    PlatformLog::Write(PlatformLog::Kind::WARNING, obj);
    LogHistory::Add(LogHistory::Kind::WARNING, obj);
}

void Log::Profile(std::string_view data)
{
    PlatformLog::Write(PlatformLog::Kind::LOG, data);
    LogHistory::Add(LogHistory::Kind::PROFILING, data);
}

void Log::DebugSocketInfo(std::string_view obj)
{
    PlatformLog::Write(PlatformLog::Kind::LOG, obj);
    LogHistory::Add(LogHistory::Kind::INFO, obj);
}
#endif

void Log::Error(std::string_view obj)
{
    std::string message = "[ERROR] ";
    message.append(obj);
    platform::services::CrashReporter::RecordNonFatalException(message);
}

void Log::ConfigureLogStackTrace()
{
    // Our platform log records no stack traces for any kind of message, so there is nothing to set.
}
