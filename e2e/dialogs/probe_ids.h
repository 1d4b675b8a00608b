// Resource ids of the probe dialog of the control layer's end-to-end test.
#pragma once

#define IDD_PROBE 100
#define IDC_SORTED_LIST 1001
#define IDC_PLAIN_LIST 1002
#define IDC_COMBO 1003
#define IDC_DROPLIST 1004
#define IDC_CHECK 1005
#define IDC_EDIT 1006
