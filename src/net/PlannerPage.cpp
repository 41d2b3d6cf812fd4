#include "net/PlannerPage.h"

#include "base/AppError.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <QHash>
#include <QList>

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

// An attribute's text, without a copy where libxml2 holds it as one text node (nearly always);
// null for an element without it.
QString attributeIfAny(xmlNode* node, const char* name)
{
    const xmlAttr* attr = xmlHasProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!attr)
        return QString();
    if (attr->children && !attr->children->next && attr->children->type == XML_TEXT_NODE)
        return fromXml(attr->children->content);
    return attribute(node, name);
}

bool isNamed(xmlNode* node, const char* name)
{
    return node->name && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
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

constexpr int kOptions =
    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NOBLANKS;

} // namespace

// The document and, from one walk through it, its elements by class (under the body) and by
// id: a page is asked for several classes, and each walk costs as much as the parse.
struct PlannerPage::Doc {
    htmlDocPtr doc = nullptr;
    xmlNode* body = nullptr;
    QHash<QString, QList<xmlNode*>> byClass; // case-folded class attribute, document order
    QHash<QString, xmlNode*> byId;           // the first element of each id
    // (Elements without the attribute are in neither: no name asked for is empty.)
    bool indexedBody = false;

    ~Doc() { xmlFreeDoc(doc); }

    void parse(QByteArrayView html, const char* encoding)
    {
        const QByteArrayView trimmed = html.trimmed();
        // The parser makes a document of any text at all; a page begins with markup.
        if (trimmed.isEmpty() || trimmed.front() != '<' || html.size() > INT_MAX)
            throw AppError(u"Invalid HTML document"_s);
        doc = htmlReadMemory(html.data(), int(html.size()), nullptr, encoding, kOptions);
        if (!doc)
            throw AppError(u"Invalid HTML document"_s);
        xmlNode* root = xmlDocGetRootElement(doc);
        body = findBody(root);
        if (!body)
            throw AppError(u"Can't find <body> element"_s);
        if (root)
            index(root, false, true);
        if (!indexedBody)
            index(body, true, false); // a body that is no descendant of the root element
    }

    // The elements below node by id, and those inside the body by class.
    // (libxml2 limits the nesting depth, so the recursion is bounded.)
    void index(xmlNode* node, bool inBody, bool ids)
    {
        for (xmlNode* child = node->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            if (ids) {
                const QString id = attributeIfAny(child, "id");
                if (!id.isEmpty() && !byId.contains(id))
                    byId.insert(id, child);
            }
            if (inBody) {
                const QString name = attributeIfAny(child, "class");
                if (!name.isEmpty())
                    byClass[name.toCaseFolded()].append(child);
            }
            const bool isBody = child == body;
            indexedBody = indexedBody || isBody;
            index(child, inBody || isBody, ids);
        }
    }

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
    m_doc->parse(html, nullptr);
}

PlannerPage::PlannerPage(const QString& html) : m_doc(std::make_unique<Doc>())
{
    m_doc->parse(html.toUtf8(), "UTF-8");
}

PlannerPage::~PlannerPage() = default;
PlannerPage::PlannerPage(PlannerPage&&) noexcept = default;
PlannerPage& PlannerPage::operator=(PlannerPage&&) noexcept = default;

QStringList PlannerPage::innersByClass(const QString& name) const
{
    QStringList inners;
    for (xmlNode* node : m_doc->byClass.value(name.toCaseFolded()))
        inners << m_doc->inner(node);
    return inners;
}

QString PlannerPage::firstInnerByClass(const QString& name) const
{
    const auto found = m_doc->byClass.constFind(name.toCaseFolded());
    return found == m_doc->byClass.cend() || found->isEmpty() ? QString() : m_doc->inner(found->first());
}

QString PlannerPage::inputValue(const QString& id) const
{
    xmlNode* found = m_doc->byId.value(id);
    return found && isNamed(found, "input") ? attribute(found, "value") : QString();
}

} // namespace selvana
