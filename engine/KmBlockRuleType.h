#pragma once

// Which list of a KmMonitorItemsConfig is current. Stored as an int; any
// stored value other than 0 makes the white list current.
enum KmBlockRuleType : int {
    KmBlockRuleBlack = 0, // listed items are blocked (default)
    KmBlockRuleWhite = 1, // the white list is current (block-all)
};
