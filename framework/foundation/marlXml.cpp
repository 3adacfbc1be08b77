/*
 * Loads XML bytes into a tinyxml2 document and finds elements, texts and attributes in it by name.
 * loadFile reads the whole file and passes it to loadBytes, which checks size, markup and encoding
 * before the library parses anything; a refusal goes through fail, which empties the document and
 * records the reason. Lookups answer nothing until a load has succeeded. Most of the work is done
 * on UTF-8 names, with the marlString forms converting at the edge. Elements and raw text pointers
 * belong to the document, so the next load, even a failing one, ends them.
 */
#include "marlXml.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <tinyxml2.h>

// The library decodes character entities and keeps the whitespace around a text. Nothing here
// trims it, so a reader that compares or converts texts has to allow for blanks.
marlXml::marlXml()
    : m_document(std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE)) {}

// Defined here because the header only forward-declares XMLDocument, and unique_ptr needs the
// complete type to delete it.
marlXml::~marlXml() = default;

namespace {

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so a byte above 0x7F has to
    // become unsigned first.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The encoding named by the XML declaration, lower-cased; empty when none is declared.
std::string declaredEncoding(std::string_view bytes) {
    // The declaration counts only at the very first byte, so a byte order mark must be taken off
    // before this call.
    if (bytes.substr(0, 5) != "<?xml")
        return std::string();
    const size_t end = bytes.find("?>");
    if (end == std::string_view::npos)
        return std::string();
    const std::string_view declaration = bytes.substr(0, end);
    const size_t key = declaration.find("encoding");
    if (key == std::string_view::npos)
        return std::string();
    // Either quote may open the value, and the same one must close it: encoding='ISO-8859-1' gives
    // iso-8859-1.
    size_t at = declaration.find_first_of("\"'", key);
    if (at == std::string_view::npos)
        return std::string();
    const char quote = declaration[at];
    // An unclosed value answers "?", which loadBytes refuses as an unknown encoding. An empty
    // answer would be read as UTF-8 instead.
    const size_t close = declaration.find(quote, at + 1);
    if (close == std::string_view::npos)
        return std::string("?");
    return lowerAscii(declaration.substr(at + 1, close - at - 1));
}

// A document type declaration (and with it any entity) is refused: the library would keep its
// entity references as text. Comments and character data sections are the other "<!" forms.
bool holdsMarkupDeclaration(std::string_view bytes) {
    for (size_t at = bytes.find("<!"); at != std::string_view::npos; at = bytes.find("<!", at + 2)) {
        const std::string_view rest = bytes.substr(at + 2);
        if (rest.substr(0, 2) != "--" && rest.substr(0, 7) != "[CDATA[")
            return true;
    }
    return false;
}

// An ISO-8859-1 byte has the same number as its Unicode character, so 0xE9 becomes the two bytes
// C3 A9. The cast keeps bytes above 0x7F from turning negative, and the extra eighth reserved is
// just a starting size that the string can outgrow.
std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes)
        appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

const char* localName(const char* name) {
    if (name == nullptr)
        return "";
    const char* colon = std::strchr(name, ':');
    return colon == nullptr ? name : colon + 1;
}

// Compares case-sensitively and drops the prefix on both sides, so a wanted "a:Id" also matches an
// element "b:Id".
bool nameMatches(const tinyxml2::XMLElement* element, const char* wanted) {
    if (*wanted == '\0')
        return true;
    const char* name = element->Name();
    // Equal names have equal local names; only a differing one needs its prefix taken off.
    if (name != nullptr && std::strcmp(name, wanted) == 0)
        return true;
    return std::strcmp(localName(name), localName(wanted)) == 0;
}

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// As marlString compares ignoring case: the ASCII letters fold, every other byte stays itself.
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

} // namespace

// Always returns false, so a caller can clean up and leave in one statement. m_size is kept, which
// lets lastSize report how big a refused file was.
bool marlXml::fail(Failure failure) {
    m_document->Clear();
    m_loaded = false;
    m_failure = failure;
    return false;
}

bool marlXml::loadFile(const marlString& path) {
    m_loaded = false;
    m_document->Clear();
    m_size = 0;
    const std::string file = path.toUtf8();
    if (file.empty())
        return fail(Failure::CannotOpen);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return fail(Failure::CannotOpen);
    // The size comes from seeking to the end, and tellg gives -1 when that fails. Checking it
    // before the buffer is allocated keeps an oversized file out of memory.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return fail(Failure::CannotOpen);
    m_size = static_cast<unsigned long long>(size);
    if (m_size > kMaxFileBytes)
        return fail(Failure::TooLarge);
    in.seekg(0, std::ios::beg);
    std::string bytes(static_cast<size_t>(size), '\0');
    // A short read fails the load. An empty file skips the read and is refused later, as the
    // parser finds no document in it.
    if (size > 0 && !in.read(bytes.data(), size))
        return fail(Failure::CannotOpen);
    return loadBytes(bytes.data(), bytes.size());
}

bool marlXml::loadBytes(const char* data, size_t size) {
    m_loaded = false;
    m_document->Clear();
    m_size = size;
    if (data == nullptr)
        return fail(Failure::NotReadable);
    if (size > kMaxFileBytes)
        return fail(Failure::TooLarge);
    std::string_view bytes(data, size);
    bool bom = false;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
        // Remembered because the mark says UTF-8: a file that has it and yet declares ISO-8859-1
        // contradicts itself and is refused below.
        bom = true;
    }
    // UTF-16 and UTF-32 files, with or without a byte order mark, begin with a zero or 0xFE/0xFF.
    if (!bytes.empty() && (bytes[0] == '\0' || static_cast<unsigned char>(bytes[0]) >= 0xFE))
        return fail(Failure::NotReadable);
    if (holdsMarkupDeclaration(bytes))
        return fail(Failure::NotReadable);
    const std::string encoding = declaredEncoding(bytes);
    // Declared outside the branch because `bytes` may view it until the parse is done.
    std::string converted;
    if (encoding == "iso-8859-1" && !bom) {
        converted = latin1ToUtf8(bytes);
        bytes = converted;
    } else if (!encoding.empty() && encoding != "utf-8") {
        return fail(Failure::NotReadable);
    }
    // The library ends a document at an end tag outside every element and calls it well formed.
    if (m_document->Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS ||
        m_document->RootElement() == nullptr || m_document->RootElement()->NextSiblingElement() != nullptr)
        return fail(Failure::NotReadable);
    m_loaded = true;
    m_failure = Failure::None;
    return true;
}

// The temporary UTF-8 string lives until the end of the full expression, so its pointer holds for
// the whole call.
tinyxml2::XMLElement* marlXml::firstChildElement(const marlString& name, tinyxml2::XMLElement* parent) const {
    return firstChildElement(name.toUtf8().c_str(), parent);
}

tinyxml2::XMLElement* marlXml::nextSiblingElement(const marlString& name,
                                                  tinyxml2::XMLElement* element) const {
    return nextSiblingElement(name.toUtf8().c_str(), element);
}

// With a null parent the search covers the document's top level, so the name must be that of the
// root element itself, not of one of its children.
tinyxml2::XMLElement* marlXml::firstChildElement(const char* name, tinyxml2::XMLElement* parent) const {
    if (!m_loaded)
        return nullptr;
    const char* wanted = name != nullptr ? name : "";
    tinyxml2::XMLElement* child =
        parent == nullptr ? m_document->FirstChildElement() : parent->FirstChildElement();
    while (child != nullptr && !nameMatches(child, wanted))
        child = child->NextSiblingElement();
    return child;
}

tinyxml2::XMLElement* marlXml::nextSiblingElement(const char* name, tinyxml2::XMLElement* element) const {
    if (!m_loaded || element == nullptr)
        return nullptr;
    const char* wanted = name != nullptr ? name : "";
    tinyxml2::XMLElement* next = element->NextSiblingElement();
    while (next != nullptr && !nameMatches(next, wanted))
        next = next->NextSiblingElement();
    return next;
}

// GetText looks at the start of the element's content: `<a>x<b/></a>` gives "x", `<a><b/>x</a>`
// gives null.
const char* marlXml::getTextUtf8(tinyxml2::XMLElement* element) const {
    if (!m_loaded || element == nullptr)
        return nullptr;
    return element->GetText();
}

const char* marlXml::getChildTextUtf8(const char* name, tinyxml2::XMLElement* parent) const {
    return getTextUtf8(firstChildElement(name, parent));
}

// Unlike element names, attribute names are matched exactly, prefix included.
const char* marlXml::getAttributeUtf8(const char* name, tinyxml2::XMLElement* element) const {
    if (!m_loaded || element == nullptr || name == nullptr || *name == '\0')
        return nullptr;
    return element->Attribute(name);
}

void marlXml::readChildText(const char* name, tinyxml2::XMLElement* parent, marlString& out) const {
    // A missing child and a child without text both arrive as null, and strlen may not be called
    // on that.
    const char* text = getChildTextUtf8(name, parent);
    out.assignUtf8(text, text != nullptr ? std::strlen(text) : 0);
}

marlString marlXml::getText(tinyxml2::XMLElement* element) const {
    if (!m_loaded || element == nullptr)
        return marlString();
    const char* text = element->GetText();
    return text == nullptr ? marlString() : marlString::fromUtf8(text);
}

marlString marlXml::getName(tinyxml2::XMLElement* element) const {
    if (!m_loaded || element == nullptr)
        return marlString();
    const char* name = element->Name();
    return name == nullptr ? marlString() : marlString::fromUtf8(name);
}

marlString marlXml::getChildText(const marlString& name, tinyxml2::XMLElement* parent) const {
    return getText(firstChildElement(name, parent));
}

marlString marlXml::getAttribute(const marlString& name, tinyxml2::XMLElement* element) const {
    if (!m_loaded || element == nullptr)
        return marlString();
    const std::string attribute = name.toUtf8();
    if (attribute.empty())
        return marlString();
    const char* value = element->Attribute(attribute.c_str());
    return value == nullptr ? marlString() : marlString::fromUtf8(value);
}

tinyxml2::XMLElement* marlXml::findElementByPath(const marlString& path, tinyxml2::XMLElement* start) const {
    return findElementByPath(path.toUtf8().c_str(), start);
}

// The start element's own name is not part of the path. Each step takes the first matching child
// and does not go back to try a later one, so "A/B" fails when the first A has no B, even if a
// second A has one.
tinyxml2::XMLElement* marlXml::findElementByPath(const char* path, tinyxml2::XMLElement* start) const {
    if (!m_loaded || path == nullptr || *path == '\0')
        return nullptr;
    tinyxml2::XMLElement* context = start != nullptr ? start : m_document->RootElement();
    if (context == nullptr)
        return nullptr;
    // Empty parts (a leading, doubled or trailing '/') are no steps.
    const std::string_view text(path);
    std::string step;
    std::string_view last;
    tinyxml2::XMLElement* current = context;
    // For "a/b", of size 3, `at` runs 0, 2, 4: the last part ends at the size, and the step past
    // it ends the loop.
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('/', at);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > at) {
            last = text.substr(at, end - at);
            // The lookup needs a terminated string, which a view into the path is not; `step`
            // reuses its storage from part to part.
            step.assign(last);
            current = firstChildElement(step.c_str(), current);
            if (current == nullptr)
                return nullptr;
        }
        at = end + 1;
    }
    // A path of slashes alone names no element, so it gives null and not the start element.
    if (last.empty())
        return nullptr;
    return equalsIgnoreAsciiCase(localName(current->Name()), last) ? current : nullptr;
}
