/*
 * Builds requests for the common cases: a plain GET, and two POST forms that fill the body and add
 * the matching Content-Type header. Time-outs and size limits keep their defaults until the caller
 * changes them.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/UrlBuilder.h"

namespace platform::net {

HttpRequest HttpRequest::Get(std::string url)
{
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::PostForm(std::string url, const std::vector<HttpHeader>& fields)
{
    HttpRequest request;
    request.method = HttpMethod::POST;
    request.url = std::move(url);
    for (const HttpHeader& field : fields) {
        // A non-empty body means that a field came before: a=1 and b=2 give "a=1&b=2".
        if (!request.body.empty()) {
            request.body += '&';
        }
        request.body += UrlBuilder::Encode(field.name);
        request.body += '=';
        request.body += UrlBuilder::Encode(field.value);
    }
    request.SetHeader("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string json)
{
    HttpRequest request;
    request.method = HttpMethod::POST;
    request.url = std::move(url);
    request.body = std::move(json);
    request.SetHeader("Content-Type", "application/json");
    return request;
}

HttpRequest& HttpRequest::SetHeader(std::string name, std::string value)
{
    // Appends without looking for an existing header of that name, so setting a name twice keeps
    // both.
    headers.push_back({std::move(name), std::move(value)});
    return *this;
}

} // namespace platform::net
