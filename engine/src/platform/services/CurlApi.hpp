#pragma once
/// The libcurl functions the engine uses, from libcurl opened on first use (see SharedLibrary).

#include <curl/curl.h>

#include <string>

namespace engine::platform {

struct CurlApi {
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;
};

/// libcurl, opened and globally initialised once (thread-safe); null with `why` set when it
/// cannot be opened or lacks a function.
const CurlApi* Curl(std::string* why = nullptr);
/// Tests only, before the first Curl(): open this soname instead of the one the build found.
void UseCurlLibrary(const std::string& soname);

}  // namespace engine::platform
