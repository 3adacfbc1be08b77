#include "marlXml.h"

#include <string>
#include <vector>

#include <tinyxml2.h>

marlXml::marlXml()
    : m_document(std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE)) {}

marlXml::~marlXml() = default;

bool marlXml::loadFile(const marlString& path) {
    const std::string file = path.toUtf8();
    m_loaded = !file.empty() && m_document->LoadFile(file.c_str()) == tinyxml2::XML_SUCCESS;
    return m_loaded;
}

tinyxml2::XMLElement* marlXml::firstChildElement(const marlString& name, tinyxml2::XMLElement* parent) const {
    if (!m_loaded)
        return nullptr;
    const std::string wanted = name.toUtf8();
    const char* filter = wanted.empty() ? nullptr : wanted.c_str();
    if (parent == nullptr)
        return m_document->FirstChildElement(filter);
    return parent->FirstChildElement(filter);
}

tinyxml2::XMLElement* marlXml::nextSiblingElement(const marlString& name,
                                                  tinyxml2::XMLElement* element) const {
    if (!m_loaded || element == nullptr)
        return nullptr;
    const std::string wanted = name.toUtf8();
    return element->NextSiblingElement(wanted.empty() ? nullptr : wanted.c_str());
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
    if (!m_loaded || path.isEmpty())
        return nullptr;
    std::vector<marlString> parts;
    path.tokenize(parts, marlString(L"/"));
    std::vector<marlString> steps;
    for (const marlString& part : parts) {
        if (!part.isEmpty())
            steps.push_back(part);
    }
    if (steps.empty())
        return nullptr;
    tinyxml2::XMLElement* context = start != nullptr ? start : m_document->RootElement();
    if (context == nullptr)
        return nullptr;
    tinyxml2::XMLElement* current = context;
    for (const marlString& step : steps) {
        current = firstChildElement(step, current);
        if (current == nullptr)
            return nullptr;
    }
    return getName(current).equalsIgnoreCase(steps.back()) ? current : nullptr;
}
