/*
 * Declares the three QTest classes run by main. Each private slot is one test, and a slot ending
 * in _data supplies rows that QTest feeds one by one to the same-named slot without the suffix.
 */
#pragma once

#include <QObject>

/* Number, date and time texts, including bit-exact agreement with a general number reading. */
class TextFormsTest : public QObject {
    Q_OBJECT
private slots:
    void formats_data();
    void formats();
    void parses_data();
    void parses();
    void ownNumbersReadAsBefore_data();
    void ownNumbersReadAsBefore();
    void formattedNumbersReadAsBefore();
    void dates();
};

class CollationTest : public QObject {
    Q_OBJECT
private slots:
    void sortsAsTheCollator_data();
    void sortsAsTheCollator();
    void everyShortPlainTextAsTheCollator();
    void randomTextsAsTheCollator();
};

class FormTest : public QObject {
    Q_OBJECT
private slots:
    void numberFieldKeepsShownValue();
    void changeRuleChainTerminates();
    void errorHandlerShowsOneMessage();
    void unknownNameFailsLoudly();
    void choiceListSortsCroatianAndTakesFirstValue();
    void choiceListMovesChangedEntriesOnly();
    void radioItemsAndButtonsByName();
    void validatorRefusesAndKeepsText();
    void dateAndTimeRefusedInCroatian_data();
    void dateAndTimeRefusedInCroatian();
    void typingByControlKind_data();
    void typingByControlKind();
    void controlsShowTextOrCaption();
    void pickersKeepWholeMinutesAndNotifyEveryPick();
    void everyRegistrationAddsAHandler();
};
