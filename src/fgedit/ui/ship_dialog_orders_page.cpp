// SPDX-License-Identifier: MIT
// The flight group dialog's Orders page (the three orders, one shown at a time, with their targets) and its handlers.
#include "fgedit/ui/ship_dialog.h"

#include "base/qt_text.h"
#include "fgedit/ui/order_picker_dialog.h"
#include "fgedit/ui/trigger_selector.h"
#include "mission/vocabulary.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/pick_list.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vornak {

namespace MV = MissionVocabulary;

// Edits the orders of a flight group through one set of controls, with orders_ as the working copy
// behind them. Picking another order hands the current contents of the controls to switchOrder
// together with the new index, and shows what it returns. The chosen order decides the hint and
// the captions of its two parameters, and each of the four targets rebuilds its own list when its
// type changes. Storing passes on the working copy and the controls separately, because edits to
// the order on show are not written to orders_ as they are typed.
QWidget* ShipDialog::buildOrdersPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OrdersPage"));

    auto* selectorBox = new QGroupBox(QStringLiteral("Order Selector"), page);
    orderSelector_ = newPickList(selectorBox, QStringLiteral("OrderSelector"));
    fillPickList(orderSelector_, {"Order 1", "Order 2", "Order 3"}, 0);
    auto* selectorLayout = new QHBoxLayout(selectorBox);
    selectorLayout->setContentsMargins(8, 4, 8, 6);
    selectorLayout->addWidget(new QLabel(QStringLiteral("Order Number"), selectorBox));
    selectorLayout->addWidget(orderSelector_, 1);

    auto* editor = new QGroupBox(QStringLiteral("Order Editor"), page);
    orderList_ = newPickList(editor, QStringLiteral("OrderList"));
    fillPickList(orderList_, toItems(MV::OrderNames), 0);
    auto* ordBtn = newDotsButton(editor, QStringLiteral("OrdBtn"));
    orderHint_ = new QLabel(editor);
    orderHint_->setObjectName(QStringLiteral("OrderHintText"));
    orderHint_->setWordWrap(true);
    orderHint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for three lines of hint plus 8 pixels, so short hints do not make the page jump: a line
    // spacing of 16 gives 56.
    orderHint_->setMinimumHeight(3 * orderHint_->fontMetrics().lineSpacing() + 8);
    orderHint_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    orderHint_->setMargin(3);
    ordSpeed_ = newNumberEdit(editor, QStringLiteral("OrdSpeed"));
    rep1_ = newNumberEdit(editor, QStringLiteral("Rep1"));
    rep2_ = newNumberEdit(editor, QStringLiteral("Rep2"));
    rep1Label_ = new QLabel(fromGameText(kInitialParam1Label), editor);
    rep1Label_->setObjectName(QStringLiteral("Rep1Label"));
    rep2Label_ = new QLabel(fromGameText(kInitialParam2Label), editor);
    rep2Label_->setObjectName(QStringLiteral("Rep2Label"));
    for (QLabel* l : {rep1Label_, rep2Label_}) {
        // Beside the wide target lists the first captions still take one line each.
        l->setMinimumWidth(l->sizeHint().width());
        // Wrapping is turned on after the width is measured; a wrapping label would give a
        // narrower hint, and the first captions could break.
        l->setWordWrap(true);
    }
    // Each number sits before its caption, so long parameter captions have room.
    auto* editorLayout = new QGridLayout(editor);
    editorLayout->setContentsMargins(8, 4, 8, 6);
    editorLayout->setVerticalSpacing(4);
    auto* orderRow = new QHBoxLayout;
    orderRow->setSpacing(8);
    orderRow->addWidget(new QLabel(QStringLiteral("Order"), editor));
    orderRow->addLayout(withButton(orderList_, ordBtn), 1);
    editorLayout->addLayout(orderRow, 0, 0, 1, 2);
    editorLayout->addWidget(orderHint_, 1, 0, 1, 2);
    editorLayout->addWidget(ordSpeed_, 2, 0);
    editorLayout->addWidget(new QLabel(QStringLiteral("Percent of Full Speed"), editor), 2, 1);
    editorLayout->addWidget(rep1_, 3, 0);
    editorLayout->addWidget(rep1Label_, 3, 1);
    editorLayout->addWidget(rep2_, 4, 0);
    editorLayout->addWidget(rep2Label_, 4, 1);
    editorLayout->setColumnStretch(1, 1);
    for (QLineEdit* e : {ordSpeed_, rep1_, rep2_})
        e->setFixedWidth(48);

    auto* targetsBox = new QGroupBox(QStringLiteral("Targets"), page);
    auto* targetsLayout = new QGridLayout(targetsBox);
    targetsLayout->setContentsMargins(8, 4, 8, 6);
    targetsLayout->setVerticalSpacing(3);
    // Each target takes two grid rows, 2 * k and 2 * k + 1, so the last one (k = 3) is in rows 6
    // and 7.
    for (int k = 0; k < 4; ++k) {
        auto* depend = newPickList(targetsBox, QStringLiteral("OrdDepend%1").arg(k + 1));
        auto* param = newPickList(targetsBox, QStringLiteral("TargParam%1").arg(k + 1));
        param->setMinimumContentsLength(14);
        targetsLayout->addWidget(new QLabel(QStringLiteral("Depends On"), targetsBox), 2 * k, 0);
        targetsLayout->addWidget(depend, 2 * k, 1);
        targetsLayout->addWidget(new QLabel(QStringLiteral("Target"), targetsBox), 2 * k + 1, 0);
        targetsLayout->addWidget(param, 2 * k + 1, 1);
        // The selector works on lists owned by the page. As a member of the dialog it is destroyed
        // before them.
        targets_[std::size_t(k)] =
            std::make_unique<TriggerSelector>(depend, param, &snapshot_, std::string(kRawItemsPrefix));
        // All four lists share one slot, which finds out by sender() which of them changed.
        connect(depend, &QComboBox::currentIndexChanged, this, &ShipDialog::OrderDependChange);
    }
    targetsLayout->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(selectorBox);
    left->addWidget(editor);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(targetsBox);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left, 5);
    layout->addLayout(right, 4);

    // Connected last, so filling the lists above does not run handlers that need the complete
    // page.
    connect(orderSelector_, &QComboBox::currentIndexChanged, this, &ShipDialog::OrderSelectorChange);
    connect(orderList_, &QComboBox::currentIndexChanged, this, &ShipDialog::OrderChange);
    connect(ordBtn, &QPushButton::clicked, this, &ShipDialog::OrderBtnClick);
    return page;
}

void ShipDialog::loadOrdersPage(const FlightGroupRecord& fg)
{
    // The new working copy has to be in place before OrderSelectorChange, which takes the order to
    // show from it.
    orders_ = copyOrders(fg);
    {
        // Going back to the first order would send a change signal only if another one was
        // selected. Blocking it and calling the handler below makes it run exactly once in both
        // cases.
        const QSignalBlocker block(orderSelector_);
        orderSelector_->setCurrentIndex(0);
    }
    OrderSelectorChange();
}

void ShipDialog::storeOrdersPage(ShipDialogValues& v) const
{
    v.orders = orders_;
    // The order on show goes along with its index, so the receiver can tell which entry of the
    // working copy these controls belong to.
    v.shownOrder = orderControls();
    v.orderSelector = orderSelector_->currentIndex();
}

OrderEditorValues ShipDialog::orderControls() const
{
    // Takes the numbers as typed text, so switching orders does not lose an entry that is not a
    // valid number.
    OrderEditorValues v;
    v.order = pickValue(orderList_);
    v.speed = lineEditText(ordSpeed_);
    v.rep1 = lineEditText(rep1_);
    v.rep2 = lineEditText(rep2_);
    for (std::size_t k = 0; k < 4; ++k) {
        v.targetType[k] = targets_[k]->type();
        v.target[k] = targets_[k]->variable();
    }
    return v;
}

void ShipDialog::showOrder(const OrderEditorValues& v)
{
    // Selecting the order may send no signal, for instance when both orders have the same code,
    // hence the direct call to OrderChange at the end.
    fillPickList(orderList_, toItems(MV::OrderNames), v.order);
    setFieldText(ordSpeed_, v.speed);
    setFieldText(rep1_, v.rep1);
    setFieldText(rep2_, v.rep2);
    for (std::size_t k = 0; k < 4; ++k)
        targets_[k]->load(v.targetType[k], v.target[k]);
    OrderChange();
}

void ShipDialog::OrderSelectorChange()
{
    // The selector already has the new index while the controls still show the previous order:
    // going from Order 1 to Order 3 passes index 2 with the contents of Order 1. orderControls()
    // must therefore be read before showOrder overwrites the controls.
    showOrder(switchOrder(orders_, orderControls(), orderSelector_->currentIndex()));
}

void ShipDialog::OrderChange()
{
    // Only the hint and captions follow the order; numbers and targets already entered stay as
    // they are.
    const OrderLabels labels = orderLabelsFor(pickValue(orderList_, -1));
    orderHint_->setText(fromGameText(labels.hint));
    rep1Label_->setText(fromGameText(labels.param1));
    rep2Label_->setText(fromGameText(labels.param2));
}

void ShipDialog::OrderBtnClick()
{
    OrderPickerDialog picker(this);
    if (ui().exec(picker) != QDialog::Accepted)
        return;
    // The test is for the presence of a code, not its value, so order 0 can be picked. OK without
    // a choice changes nothing.
    if (const auto code = picker.orderCode()) {
        selectPickValue(orderList_, *code);
        // Refreshes the captions even if the picked order was already selected and the list stays
        // silent.
        OrderChange();
    }
}

void ShipDialog::OrderDependChange()
{
    for (auto& t : targets_) {
        // Rebuilds just the target whose list sent the signal. Called directly, sender() is null
        // and no target matches.
        if (t->typeList() == sender())
            t->rebuild();
    }
}

} // namespace vornak
