#ifndef SIMULATIONCURRENT_H
#define SIMULATIONCURRENT_H

// The gauge's current simulation as the current simulation page and the
// factory check page drive it: "96 09" with a leading byte, the current and a
// closing 03 makes the output simulate; "96 09" with zeros ends it.

#include <QString>

// A current the user typed: a finite number of at least 0 (-0 counts as 0).
bool Simulation_Current_Value(const QString &strText, float &fCurrent);
// "请输入有效的电流值！" in the program's notice box.
void Refuse_Simulation_Current();

// The reply to "05 00 " that heads every simulate command: whole bytes, at
// least one.
bool Simulation_Head_Valid(const QString &strPayload);

// "96 09 " + the head's bytes + the current's four bytes (request form,
// "00 00 A0 41 ") + "03 ".
QString Simulation_Request(const QString &strHeadPayload, const QString &strCurrentData);
// "96 09 00 00 00 00 00 00 ".
QString Stop_Simulation_Request();

#endif
