#pragma once
// Object containers: TObjectList, an array of object references that owns
// its items when OwnsItems is set, and TSortedObjectList, which keeps its items
// in the order of a comparison supplied by a subclass and finds them by binary
// search.
//
// A bad index, capacity or count raises EListError; nothing outside the slots
// in use is ever touched.
#include <cstdint>
#include <memory>
#include <string>

class TObject {
public:
    virtual ~TObject() = default;
    virtual const char* ClassName() const { return "TObject"; }
};

class TObjectList : public TObject {
public:
    // The largest capacity and count.
    static constexpr int kMaxCount = 65534;

    TObjectList() = default;
    // Destroys the items when it owns them.
    ~TObjectList() override;
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;

    const char* ClassName() const override { return "TObjectList"; }

    // When set (after construction), FreeItem destroys the item.
    bool OwnsItems = true;

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    // Exactly that many slots; fails below Count or above kMaxCount.
    void SetCapacity(int capacity);
    // Grows the capacity to n when needed; new slots hold null. Dropped items
    // are not destroyed.
    void SetCount(int count);

    // The item at 0 <= index < Count.
    TObject* Items(int index) const;

    // Raises EListError with the message.
    [[noreturn]] virtual void ListError(const std::string& message) const;
    // Capacity + 16 above 8, + 8 above 4, else + 4.
    virtual void Grow();
    // Replaces the item at index (the old one is not destroyed).
    virtual void Put(int index, TObject* item);
    // Destroys the item when OwnsItems is set.
    virtual void FreeItem(TObject* item);
    // Appends; the new item's index. The list takes the item (see OwnsItems).
    virtual int Add(TObject* item);
    // Count and capacity 0; the items are not destroyed.
    virtual void Clear();
    // The first slot holding that very object, or -1.
    virtual int IndexOf(const TObject* item) const;
    // Inserts at 0 <= index <= Count, moving the later items up.
    virtual void Insert(int index, TObject* item);
    // The first and the last item; null when the list is empty.
    virtual TObject* First() const;
    virtual TObject* Last() const;
    // The item after (forward) or before the given one, null past either end.
    // A null item gives First (forward) or Last. Raises EListError "tObject
    // CLASS not in item list" when the item is not in the list.
    virtual TObject* Neighbour(const TObject* item, bool forward) const;

    // FreeItem on every item in index order, then Clear.
    void FreeAll();

private:
    void CheckIndex(int index, int limit) const;

    std::unique_ptr<TObject*[]> items_;
    int count_ = 0;
    int capacity_ = 0;
};

enum TDuplicates : std::uint8_t { DupIgnore = 0, DupAccept = 1, DupError = 2 };

class TSortedObjectList : public TObjectList {
public:
    explicit TSortedObjectList(TDuplicates duplicates) : duplicates_(duplicates) {}

    const char* ClassName() const override { return "TSortedObjectList"; }
    TDuplicates Duplicates() const { return duplicates_; }

    // Raises EListError "Cannot <Put> an Object in a sorted list!".
    void Put(int index, TObject* item) override;
    // Inserts the item at its sorted place and returns that index, which tells
    // the caller where the item went (rather than a constant 0). With an
    // equal key already present: DupAccept inserts before the equal items;
    // DupIgnore stores nothing and returns -1, the caller keeping the item;
    // DupError raises EListError "Duplicate Object index", the item likewise
    // staying with the caller.
    int Add(TObject* item) override;
    // The index Search finds for the item's key, or -1.
    int IndexOf(const TObject* item) const override;
    // As Add; the index is ignored.
    void Insert(int index, TObject* item) override;

    // The key an item is sorted by; the item itself unless overridden.
    virtual const TObject* KeyOf(const TObject* item) const { return item; }
    // Negative when key1 sorts before key2, 0 when equal, positive after.
    // key1 is the key of an item in the list.
    virtual int Compare(const TObject* key1, const TObject* key2) const = 0;
    // Binary search: true when an item with an equal key exists. index is
    // where the key belongs: with DupAccept before the first equal item, else
    // at an equal item.
    virtual bool Search(const TObject* key, int& index) const;

private:
    TDuplicates duplicates_;
};
