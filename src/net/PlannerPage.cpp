#include "net/PlannerPage.h"

#include "base/AppError.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <climits>

using namespace Qt::StringLiterals;

namespace selvana {

namespace {

QString fromXml(const xmlChar* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

QString attribute(xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    const QString text = fromXml(value);
    xmlFree(value);
    return text;
}

bool isNamed(xmlNode* node, const char* name)
{
    return node->name && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The elements below node in document order, until visit answers false; false then.
// (libxml2 limits the nesting depth, so the recursion is bounded.)
template <class Visit> bool forEachElement(xmlNode* node, Visit&& visit)
{
    for (xmlNode* child = node ? node->children : nullptr; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (!visit(child) || !forEachElement(child, visit))
            return false;
    }
    return true;
}

xmlNode* findBody(xmlNode* node)
{
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (isNamed(node, "body"))
            return node;
        if (xmlNode* inside = findBody(node->children))
            return inside;
    }
    return nullptr;
}

} // namespace

struct PlannerPage::Doc {
    htmlDocPtr doc = nullptr;
    xmlNode* body = nullptr;
    ~Doc() { xmlFreeDoc(doc); }
    QString inner(xmlNode* node) const
    {
        xmlBuffer* buffer = xmlBufferCreate();
        for (xmlNode* child = node->children; child; child = child->next)
            htmlNodeDump(buffer, doc, child);
        const QString text = fromXml(xmlBufferContent(buffer));
        xmlBufferFree(buffer);
        return text;
    }
};

PlannerPage::PlannerPage(QByteArrayView html) : m_doc(std::make_unique<Doc>())
{
    const QByteArrayView trimmed = html.trimmed();
    // The parser makes a document of any text at all; a page begins with markup.
    if (trimmed.isEmpty() || trimmed.front() != '<' || html.size() > INT_MAX)
        throw AppError(u"Invalid HTML document"_s);
    m_doc->doc = htmlReadMemory(html.data(), int(html.size()), nullptr, nullptr,
                                HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                    HTML_PARSE_NONET | HTML_PARSE_NOBLANKS);
    if (!m_doc->doc)
        throw AppError(u"Invalid HTML document"_s);
    m_doc->body = findBody(xmlDocGetRootElement(m_doc->doc));
    if (!m_doc->body)
        throw AppError(u"Can't find <body> element"_s);
}

PlannerPage::~PlannerPage() = default;
PlannerPage::PlannerPage(PlannerPage&&) noexcept = default;
PlannerPage& PlannerPage::operator=(PlannerPage&&) noexcept = default;

QStringList PlannerPage::innersByClass(const QString& name) const
{
    QStringList inners;
    forEachElement(m_doc->body, [&](xmlNode* node) {
        if (attribute(node, "class").compare(name, Qt::CaseInsensitive) == 0)
            inners << m_doc->inner(node);
        return true;
    });
    return inners;
}

QString PlannerPage::firstInnerByClass(const QString& name) const
{
    QString found;
    forEachElement(m_doc->body, [&](xmlNode* node) {
        if (attribute(node, "class").compare(name, Qt::CaseInsensitive) != 0)
            return true;
        found = m_doc->inner(node);
        return false;
    });
    return found;
}

QString PlannerPage::inputValue(const QString& id) const
{
    xmlNode* found = nullptr;
    forEachElement(xmlDocGetRootElement(m_doc->doc), [&](xmlNode* node) {
        if (attribute(node, "id") != id)
            return true;
        found = node;
        return false;
    });
    return found && isNamed(found, "input") ? attribute(found, "value") : QString();
}

} // namespace selvana
