#pragma once

// Which characters an edit lets the operator type, and which value its text stands for.
enum TEditType { etFree, etNumber, etInteger };
