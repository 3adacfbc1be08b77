// Base64 (RFC 4648, standard alphabet, '=' padding, no line breaks), UTF-8 text conversions and
// images inlined into HTML as data URIs.
#pragma once

#include <string>
#include <vector>

#include "marlString.h"

marlString encodeBase64(const unsigned char* bytes, int length);
// Decoding stops at the first '=' or at the first character outside the alphabet; a last group of
// two or three characters gives one or two bytes, a single leftover character gives nothing.
std::vector<unsigned char> decodeBase64(const marlString& text);

marlString utf8ToMarlString(const std::string& utf8);
std::string wideTextToUtf8(const wchar_t* text);

// 1 and the Base64 text of the whole file; 0, output untouched, when it cannot be read or is empty.
int readFileAsBase64(const std::string& path, marlString& out);
// The text with & < > " ' as HTML entities: safe as element text and inside a quoted attribute.
marlString escapeHtml(const marlString& text);
// 1 and <img src="data:image/EXT;base64,..." alt="Image" />; 0, output untouched, when the path
// has no extension or the file cannot be read.
int makeInlineImageHtml(const std::string& path, marlString& out);
