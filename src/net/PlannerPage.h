#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>

namespace selvana {

// The route planner's page, read with libxml2's HTML parser: nothing of it is run, only
// elements are looked up by class and by id.
class PlannerPage {
public:
    // The bytes as the server sent them; the page's own charset declaration applies.
    // Throws AppError "Invalid HTML document" for bytes that are no HTML document and
    // "Can't find <body> element" for a document without a body.
    explicit PlannerPage(QByteArrayView html);
    explicit PlannerPage(const QByteArray& html) : PlannerPage(QByteArrayView(html)) {}
    // Markup that is already text (what a web view shows): a charset it declares no longer
    // applies. Throws as above.
    explicit PlannerPage(const QString& html);
    ~PlannerPage();
    PlannerPage(PlannerPage&&) noexcept;
    PlannerPage& operator=(PlannerPage&&) noexcept;

    // GetInnersByClass: the inner markup of every element under the body whose whole class
    // attribute is the name (case aside), in document order.
    QStringList innersByClass(const QString& name) const;
    // The first such element's inner markup; empty when there is none.
    QString firstInnerByClass(const QString& name) const;
    // The value of the element with this id when it is an input box; empty otherwise.
    QString inputValue(const QString& id) const;

private:
    struct Doc;
    std::unique_ptr<Doc> m_doc;
};

} // namespace selvana
