/*
 * Checks TzrDateTimePicker, whose As and SetAs accessors read and write QVariant values. With its
 * check box shown, an unticked picker reads as an invalid QVariant; without one, it reports its
 * shown value. Written values tick the box, empty ones untick it or show the present moment, and
 * the operator ticks it by changing the date or with Space. Present-time values are checked with a
 * one-minute tolerance.
 */
#include "core/ui/tzrdatetimepicker.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every part is non-zero and distinct, so a lost date or time part shows.
const QDateTime Moment(QDate(2012, 1, 4), QTime(8, 5, 9));

bool IsNearNow(const QDateTime &value)
{
    // A one-minute tolerance absorbs the time between the picker's start and this check.
    return qAbs(value.secsTo(QDateTime::currentDateTime())) < 60;
}

TEST(TzrDateTimePickerTest, StartsUncheckedAtTheCurrentDateAndTime)
{
    TzrDateTimePicker picker;
    EXPECT_FALSE(picker.Checked());
    EXPECT_TRUE(IsNearNow(picker.dateTime()));
    EXPECT_EQ(picker.displayFormat(), "yyyy-MM-dd");
    // Without a check box there is nothing to untick: the picker holds its date.
    EXPECT_TRUE(IsNearNow(picker.AsDateTime().toDateTime()));

    picker.SetShowCheckbox(true);
    EXPECT_FALSE(picker.AsDate().isValid());
    EXPECT_FALSE(picker.AsTime().isValid());
    EXPECT_FALSE(picker.AsDateTime().isValid());
    picker.SetChecked(true);
    EXPECT_EQ(picker.AsDate(), QVariant(picker.date()));
    EXPECT_EQ(picker.AsTime(), QVariant(picker.time()));
    EXPECT_EQ(picker.AsDateTime(), QVariant(picker.dateTime()));
}

TEST(TzrDateTimePickerTest, WrittenValuesReadBack)
{
    TzrDateTimePicker picker;
    picker.SetShowCheckbox(true);
    picker.SetAsDateTime(Moment);
    EXPECT_EQ(picker.AsDateTime(), QVariant(Moment));

    // A written value ticks the box, also when the picker already showed that value.
    picker.SetChecked(false);
    picker.SetAsDateTime(Moment);
    EXPECT_EQ(picker.AsDateTime(), QVariant(Moment));

    picker.SetAsDate(QDate(2013, 5, 6));
    // SetAsDate keeps the time part, 08:05:09 here, and SetAsTime keeps the date.
    EXPECT_EQ(picker.AsDateTime(), QVariant(QDateTime(QDate(2013, 5, 6), Moment.time())));
    picker.SetAsTime(QTime(17, 30));
    EXPECT_EQ(picker.AsDateTime(), QVariant(QDateTime(QDate(2013, 5, 6), QTime(17, 30))));
    // A string is parsed as a date, including a month and day without leading zeros.
    picker.SetAsDate(QStringLiteral("2012-1-4"));
    EXPECT_EQ(picker.AsDate(), QVariant(QDate(2012, 1, 4)));
}

TEST(TzrDateTimePickerTest, EmptyValuesUntickOrShowNow)
{
    TzrDateTimePicker picker;
    picker.SetShowCheckbox(true);
    picker.SetAsDateTime(Moment);
    // An empty time unticks the box but keeps the shown value; an empty date, below, also resets
    // the display to now.
    picker.SetAsTime(QVariant());
    EXPECT_FALSE(picker.AsDate().isValid());
    EXPECT_EQ(picker.dateTime(), Moment) << "unticking keeps the shown value";

    picker.SetAsDateTime(Moment);
    picker.SetAsDate(QVariant());
    EXPECT_FALSE(picker.AsDate().isValid());
    EXPECT_TRUE(IsNearNow(picker.dateTime()));

    TzrDateTimePicker plain;
    plain.SetAsDateTime(Moment);
    plain.SetAsTime(QVariant());
    // Without a check box there is nothing to untick, so the picker shows the present moment
    // instead.
    EXPECT_TRUE(IsNearNow(plain.AsDateTime().toDateTime()));
}

TEST(TzrDateTimePickerTest, OperatorTicksByChangingTheDateOrWithSpace)
{
    TzrDateTimePicker picker;
    picker.SetShowCheckbox(true);
    picker.SetAsDate(QDate(2012, 1, 4));
    picker.SetChecked(false);
    // Up changes the year section, 2012 to 2013, and that change ticks the box.
    QTest::keyClick(&picker, Qt::Key_Up);
    EXPECT_EQ(picker.AsDate(), QVariant(QDate(2013, 1, 4)));
    // Up left the box ticked, so the first Space unticks it and the second ticks it again.
    QTest::keyClick(&picker, Qt::Key_Space);
    EXPECT_FALSE(picker.Checked());
    QTest::keyClick(&picker, Qt::Key_Space);
    EXPECT_TRUE(picker.Checked());
}

} // namespace
