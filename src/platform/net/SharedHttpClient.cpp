/*
 * Gives callers on the main thread one common HttpClient, created by the first call and kept in a
 * static, whose results go through engine::MainThread::Post.
 */
#include "platform/net/SharedHttpClient.h"

#include "platform/engine/MainThread.h"
#include "platform/engine/ThreadCheck.h"
#include "platform/net/HttpClient.h"

#include <functional>
#include <utility>

namespace platform::net {

std::shared_ptr<HttpClient> SharedHttpClient()
{
    CLUB_ASSERT_MAIN_THREAD("SharedHttpClient");
    static const std::shared_ptr<HttpClient> client
        = std::make_shared<HttpClient>([](std::function<void()> work) { engine::MainThread::Post(std::move(work)); });
    return client;
}

} // namespace platform::net
