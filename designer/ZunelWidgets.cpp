/*
 * Builds the list that customWidgets() hands to Designer, with one ControlWidget for each control,
 * owned by this collection as their parent.
 */
#include "ZunelWidgets.h"

#include "ControlWidget.h"
#include "KMText.h"
#include "QVText.h"
#include "QVTextArea.h"

namespace ZunelDesigner {

ZunelWidgets::ZunelWidgets(QObject *parent) : QObject(parent)
{
    // Each entry pairs a class name with its progId, which has a dot for "::", and a factory that
    // makes a new control at each call.
    m_widgets = {
        new ControlWidget(
            QStringLiteral("KMTextBox::KMText"), QStringLiteral("zunel/KMText.h"),
            QStringLiteral("KMTextBox.KMText"),
            [](QWidget *form) { return new KMTextBox::KMText(form); }, this),
        new ControlWidget(
            QStringLiteral("QVTextBox::QVText"), QStringLiteral("zunel/QVText.h"),
            QStringLiteral("QVTextBox.QVText"),
            [](QWidget *form) { return new QVTextBox::QVText(form); }, this),
        new ControlWidget(
            QStringLiteral("QVTextMultiline::QVTextArea"), QStringLiteral("zunel/QVTextArea.h"),
            QStringLiteral("QVTextMultiline.QVTextArea"),
            [](QWidget *form) { return new QVTextMultiline::QVTextArea(form); }, this),
    };
}

} // namespace ZunelDesigner
