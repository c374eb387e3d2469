#pragma once
// Big results (a converted page, a tokenized page's items) are advised onto huge pages before
// they are first touched: on small pages, the faults of touching fresh memory cost more than the
// work that fills it. Where the system offers no huge pages the advice does nothing.
#include <cstddef>
#include <string>

void AdviseHugePages(void* block, std::size_t bytes);
// A string of size zero bytes, advised before it is filled.
std::string LargeString(std::size_t size);
