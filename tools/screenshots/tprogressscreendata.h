#pragma once

// A sheet-metal workshop's production orders with the material issues and product receipts
// written against them, for the progress windows and their print.
class TProgressScreenData
{
public:
    // Replaces the goods, orders and documents of the screen database; "sa" sees prices.
    static void Install();
};
