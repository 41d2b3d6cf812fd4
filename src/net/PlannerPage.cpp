#include "net/PlannerPage.h"

#include "base/AppError.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <QHash>
#include <QList>

#include <algorithm>
#include <climits>
#include <list>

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

// An attribute's bytes, without a copy where libxml2 holds them as one text node (nearly always),
// else copied into owned; null for an element without it.
QByteArrayView attributeBytes(xmlNode* node, const char* name, std::list<QByteArray>& owned)
{
    const xmlAttr* attr = xmlHasProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!attr)
        return QByteArrayView();
    if (attr->children && !attr->children->next && attr->children->type == XML_TEXT_NODE)
        return QByteArrayView(reinterpret_cast<const char*>(attr->children->content));
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    owned.emplace_back(value ? reinterpret_cast<const char*>(value) : "");
    xmlFree(value);
    return owned.back();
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
// id: a page is asked for several classes, and each walk costs as much as the parse. The walk
// keys them by the attribute's bytes as the tree holds them; a class asked for is matched
// (case aside) against the few different names only.
struct PlannerPage::Doc {
    htmlDocPtr doc = nullptr;
    xmlNode* body = nullptr;
    std::list<QByteArray> owned;                                // attribute texts not held as one node
    QHash<QByteArrayView, QList<std::pair<int, xmlNode*>>> rawByClass; // document position, element
    QHash<QByteArrayView, xmlNode*> byId;                       // the first element of each id
    mutable QHash<QString, QList<xmlNode*>> byClass;            // case-folded names asked for
    // (Elements without the attribute are in neither: no name asked for is empty.)
    bool indexedBody = false;
    int position = 0;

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
                const QByteArrayView id = attributeBytes(child, "id", owned);
                if (!id.isEmpty() && !byId.contains(id))
                    byId.insert(id, child);
            }
            if (inBody) {
                const QByteArrayView name = attributeBytes(child, "class", owned);
                if (!name.isEmpty())
                    rawByClass[name].append({position++, child});
            }
            const bool isBody = child == body;
            indexedBody = indexedBody || isBody;
            index(child, inBody || isBody, ids);
        }
    }

    // The elements whose class is the name, case aside, in document order.
    const QList<xmlNode*>& withClass(const QString& name) const
    {
        const QString folded = name.toCaseFolded();
        const auto known = byClass.constFind(folded);
        if (known != byClass.cend())
            return *known;
        QList<std::pair<int, xmlNode*>> found;
        int names = 0;
        for (auto it = rawByClass.cbegin(); it != rawByClass.cend(); ++it) {
            if (QString::fromUtf8(it.key()).toCaseFolded() == folded) {
                found += it.value();
                ++names;
            }
        }
        if (names > 1) // the same name written in other cases: back into document order
            std::sort(found.begin(), found.end());
        QList<xmlNode*> nodes;
        nodes.reserve(found.size());
        for (const auto& [position, node] : found)
            nodes << node;
        return *byClass.insert(folded, nodes);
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
    for (xmlNode* node : m_doc->withClass(name))
        inners << m_doc->inner(node);
    return inners;
}

QString PlannerPage::firstInnerByClass(const QString& name) const
{
    const QList<xmlNode*>& found = m_doc->withClass(name);
    return found.isEmpty() ? QString() : m_doc->inner(found.first());
}

QString PlannerPage::inputValue(const QString& id) const
{
    xmlNode* found = m_doc->byId.value(id.toUtf8());
    return found && isNamed(found, "input") ? attribute(found, "value") : QString();
}

} // namespace selvana
