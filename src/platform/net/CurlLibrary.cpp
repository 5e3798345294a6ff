/*
 * Loads libcurl at run time and fills a table of its functions. Get runs Load once and keeps the
 * outcome; Load opens the library, binds every entry and initialises libcurl, and a failure at any
 * of these steps is logged and gives null. Callers therefore see either a complete, initialised
 * table or none.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/base/SharedLibrary.h"
#include "platform/log/PlatformLog.h"

#include <string>

namespace platform::net {

namespace {

const CurlLibrary* Load()
{
    // Both objects are static because the returned table and the functions it points to are used
    // long after this call.
    static SharedLibrary library("libcurl.so.4");
    static CurlLibrary api;
    if (!library.Open()) {
        platform::log::PlatformLog::Write(
            platform::log::PlatformLog::Kind::ERROR, "[Network] cannot load libcurl: " + library.Error());
        return nullptr;
    }
    const char* missing = nullptr;
    // Stops binding at the first name not found, which is the one the log message reports. The
    // generic parameter lets one lambda take every function pointer type.
    auto bind = [&missing](auto& function, const char* name) {
        if (missing == nullptr && !library.Bind(function, name)) {
            missing = name;
        }
    };
    bind(api.global_init, "curl_global_init");
    bind(api.free, "curl_free");
    bind(api.easy_init, "curl_easy_init");
    bind(api.easy_cleanup, "curl_easy_cleanup");
    bind(api.easy_setopt, "curl_easy_setopt");
    bind(api.easy_getinfo, "curl_easy_getinfo");
    bind(api.easy_strerror, "curl_easy_strerror");
    bind(api.multi_init, "curl_multi_init");
    bind(api.multi_cleanup, "curl_multi_cleanup");
    bind(api.multi_add_handle, "curl_multi_add_handle");
    bind(api.multi_remove_handle, "curl_multi_remove_handle");
    bind(api.multi_perform, "curl_multi_perform");
    bind(api.multi_poll, "curl_multi_poll");
    bind(api.multi_wakeup, "curl_multi_wakeup");
    bind(api.multi_info_read, "curl_multi_info_read");
    bind(api.share_init, "curl_share_init");
    bind(api.share_cleanup, "curl_share_cleanup");
    bind(api.share_setopt, "curl_share_setopt");
    bind(api.slist_append, "curl_slist_append");
    bind(api.slist_free_all, "curl_slist_free_all");
    bind(api.url, "curl_url");
    bind(api.url_cleanup, "curl_url_cleanup");
    bind(api.url_get, "curl_url_get");
    bind(api.url_set, "curl_url_set");
    if (missing != nullptr) {
        platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::ERROR,
            std::string("[Network] the installed libcurl has no ") + missing + "; the network stays off");
        return nullptr;
    }
    // Called through the table, so it has to follow the check that everything was bound.
    if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        platform::log::PlatformLog::Write(
            platform::log::PlatformLog::Kind::ERROR, "[Network] libcurl failed to initialise; the network stays off");
        return nullptr;
    }
    return &api;
}

} // namespace

const CurlLibrary* CurlLibrary::Get()
{
    // Initialisation of a local static is thread-safe: simultaneous first callers wait for a
    // single Load. A null result is kept too, so a failed load is not tried again.
    static const CurlLibrary* const loaded = Load();
    return loaded;
}

} // namespace platform::net
