#ifndef PAGEALONE_H
#define PAGEALONE_H

// A fresh page and its PageLink for every test function, and the look-ups the
// page tests share. The test class derives from it next to QObject:
//
//   class tst_Jiben : public QObject, public PageAlone<jiben> { ... };
//   void tst_Jiben::init() { openPage(); }
//   void tst_Jiben::cleanup() { closePage(); }

#include "pagelink.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QValidator>

#include <functional>

template <typename Page> class PageAlone {
protected:
    // beforeLink runs between the page and the link, for connections that must
    // see the page's requests before the link answers them.
    void openPage(const std::function<void()> &beforeLink = {})
    {
        resetLinkState();
        m_page = new Page;
        if (beforeLink)
            beforeLink();
        m_link = new PageLink(m_page);
    }

    void closePage()
    {
        delete m_link;
        delete m_page;
        m_link = nullptr;
        m_page = nullptr;
        // Boxes and dialogs the page left behind go now, not in the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QLineEdit *edit(const QString &name) const { return m_page->template findChild<QLineEdit *>(name); }
    QComboBox *combo(const QString &name) const { return m_page->template findChild<QComboBox *>(name); }
    QPushButton *button(const QString &name) const { return m_page->template findChild<QPushButton *>(name); }

    // Sets a combo's index, or else a line edit's text.
    void enter(const QString &field, const QString &value) const
    {
        if (QComboBox *c = combo(field))
            c->setCurrentIndex(value.toInt());
        else
            edit(field)->setText(value);
    }

    // What the field's validator makes of text typed from the start; the
    // caller checks first that the field has one.
    int validation(const QString &field, QString text) const
    {
        int pos = 0;
        return int(edit(field)->validator()->validate(text, pos));
    }

    Page *m_page = nullptr;
    PageLink *m_link = nullptr;
};

#endif
