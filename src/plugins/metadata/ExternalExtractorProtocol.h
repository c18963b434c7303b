#pragma once

#include "platform/PlistValue.h"

#include <string>
#include <string_view>

// The protocol of the desktop's file-metadata framework for an external extractor: the request arrives on
// standard input as one JSON object with "path" and "mimetype"; the answer is one JSON object with "status"
// ("OK" or "Failed"), "properties" (the framework's own property names, "text" for the plain text) and an
// "error" text on failure.

struct ExternalExtractorRequest {
    std::string path;
    std::string mimeType;
};

// False for text that is no JSON object of strings holding a path. Numbers, nesting and other members are
// refused or skipped; only what the request needs is read.
bool parseExternalExtractorRequest(std::string_view json, ExternalExtractorRequest* request);
// The answer for the attributes gathered; error is the reason when nothing was gathered.
std::string externalExtractorAnswer(const platform::PlistValue& attributes, bool gathered,
                                    std::string_view error);
