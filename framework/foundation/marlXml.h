// Read-only walk over an XML file by element names; names and texts cross as marlString.
#pragma once

#include <cstddef>
#include <memory>

#include "marlString.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

// Elements handed out stay valid while this object lives and no other file is loaded into it.
class marlXml {
public:
    marlXml();
    marlXml(const marlXml&) = delete;
    marlXml& operator=(const marlXml&) = delete;
    virtual ~marlXml();

    // The file's bytes are read here, not by the library: a file over kMaxFileBytes, a document
    // type declaration, an encoding other than UTF-8 (with or without a byte order mark) or
    // ISO-8859-1, nesting past the library's limit, or no single root element (an end tag alone,
    // as the second half of a file written in two goes) fails the load, leaving no document.
    bool loadFile(const marlString& path);
    bool loadBytes(const char* data, size_t size);

    static constexpr size_t kMaxFileBytes = 32u * 1024u * 1024u;

    // Why the last load failed.
    enum class Failure { None, CannotOpen, TooLarge, NotReadable };
    Failure lastFailure() const { return m_failure; }
    // The bytes of the file or text last given, also when it was too large.
    unsigned long long lastSize() const { return m_size; }

    // Every lookup answers null or empty while the last load did not succeed. An empty name
    // matches any element; a null parent means the document itself. A namespace prefix on an
    // element's name is ignored ("nax:SaleEvent" answers to "SaleEvent").
    tinyxml2::XMLElement* firstChildElement(const marlString& name, tinyxml2::XMLElement* parent) const;
    tinyxml2::XMLElement* nextSiblingElement(const marlString& name, tinyxml2::XMLElement* element) const;
    marlString getText(tinyxml2::XMLElement* element) const;
    marlString getName(tinyxml2::XMLElement* element) const;
    marlString getChildText(const marlString& name, tinyxml2::XMLElement* parent) const;
    marlString getAttribute(const marlString& name, tinyxml2::XMLElement* element) const;
    // Parts separated by '/', relative to the start element (the root element when null).
    tinyxml2::XMLElement* findElementByPath(const marlString& path, tinyxml2::XMLElement* start) const;

    // The same walk with names as UTF-8 text, for a reader that visits thousands of elements:
    // nothing is converted or copied on the way.
    tinyxml2::XMLElement* firstChildElement(const char* name, tinyxml2::XMLElement* parent) const;
    tinyxml2::XMLElement* nextSiblingElement(const char* name, tinyxml2::XMLElement* element) const;
    tinyxml2::XMLElement* findElementByPath(const char* path, tinyxml2::XMLElement* start) const;
    // The texts as the document holds them (UTF-8); null where the marlString forms give empty.
    const char* getTextUtf8(tinyxml2::XMLElement* element) const;
    const char* getChildTextUtf8(const char* name, tinyxml2::XMLElement* parent) const;
    const char* getAttributeUtf8(const char* name, tinyxml2::XMLElement* element) const;
    // getChildText into `out`, whose storage is reused.
    void readChildText(const char* name, tinyxml2::XMLElement* parent, marlString& out) const;

private:
    bool fail(Failure failure);

    std::unique_ptr<tinyxml2::XMLDocument> m_document;
    bool m_loaded = false;
    Failure m_failure = Failure::None;
    unsigned long long m_size = 0;
};
