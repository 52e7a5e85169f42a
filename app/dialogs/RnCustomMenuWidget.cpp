/*
 * Builds the panel from its generated form and frees the form object.
 */
#include "RnCustomMenuWidget.h"
#include "ui_RnCustomMenuWidget.h"

RnCustomMenuWidget::RnCustomMenuWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::RnCustomMenuWidgetClass)
{
    ui->setupUi(this);
}

RnCustomMenuWidget::~RnCustomMenuWidget()
{
    delete ui;
}
