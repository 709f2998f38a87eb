#pragma once

#include "descriptor.h"
#include "folderchain.h"
#include "folderid.h"
#include "folderidentity.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one walk of a folder tree, depth first, that the type scan, the recycler purge and the dry
// run make: every folder is opened relative to its parent, looked at once (FolderIdentity) and
// entered only on the top's file system, never into the card's system folder, never into a folder
// already on its own way down, and through a link only where the link leads below the top. It
// needs no recursion and keeps a bounded number of descriptors open, so any depth is walked.
//
// The visitor lists each folder it is handed and tells the walk which subfolders to go into, in
// order; the walk hands it every subfolder it did not go into, and why.
class FolderWalk
{
public:
    using Access = FolderChain::Access;

    // The walk's bounds: the upper folders keep their descriptors while the walk is below them,
    // so many of them; the deeper ones are opened again from the nearest open one when needed.
    static constexpr size_t OpenDepth = 64;

    // A subfolder to go into, as its parent's listing names it.
    struct Subfolder {
        std::string name;
        bool viaLink = false; // a link of that name leads to it
        FolderId known = {};  // what the visitor already knows it to be, if anything
    };
    // A folder the walk is in: its stamp as it was entered, and the visitor's own mark for it.
    struct Folder {
        FolderStamp stamp;
        std::uint32_t mark = 0;
    };
    enum class Refusal {
        Unopened,      // it could not be opened or looked at (error tells why)
        OnTheWay,      // it is a folder the walk is already in, above
        Elsewhere,     // on another file system, or the card's system folder
        OutsideTheTop, // a link leads out of the tree
        NotWanted,     // the visitor did not want it (visited already, say)
    };

    // Opens an entry of the folder the walk is in, by name, following a link where told to; a
    // process out of descriptors costs the walk time, not the folder (FolderChain::openBelow).
    using Opener =
        std::function<Descriptor(const std::string& name, bool followLinks, Access access)>;

    class Visitor
    {
    public:
        virtual ~Visitor() = default;
        // The walk has entered a folder, open as fd (-1 for a folder taken as known, see below),
        // from parent (none for the top) by the name and link of self. The visitor lists it,
        // appends the subfolders to go into to subfolders, and gives its mark for the folder.
        virtual std::uint32_t visit(int fd, const FolderStamp& stamp, const Folder* parent,
                                    const Subfolder& self, std::vector<Subfolder>& subfolders) = 0;
        // Whether the subfolder is known to be unchanged without a look at it; *stamp is then its
        // stamp, and it is visited with no descriptor.
        virtual bool isKnown(const Folder& /*parent*/, const Subfolder& /*sub*/,
                             FolderStamp* /*stamp*/)
        {
            return false;
        }
        // Opens the subfolder with openBelow, which opens an entry of the folder the walk is in;
        // where the visitor knows its stamp already, it sets *stamp and *stamped, and the walk
        // takes it without a look.
        virtual Descriptor open(const Opener& openBelow, const Folder& /*parent*/,
                                const Subfolder& sub, FolderStamp* /*stamp*/, bool* /*stamped*/)
        {
            return openBelow(sub.name, sub.viaLink, Access::Read);
        }
        // Whether to go into a subfolder that the walk may enter.
        virtual bool wants(const FolderStamp& /*stamp*/) { return true; }
        // The subfolder's descriptor as the visitor will list it, once the walk goes into it: fd
        // itself, or the folder opened anew to be read; none where that failed.
        virtual Descriptor prepare(Descriptor fd, const FolderStamp& /*stamp*/) { return fd; }
        // A subfolder of the folder open as parentFd that the walk did not go into.
        virtual void notEntered(int /*parentFd*/, const Folder& /*parent*/,
                                const Subfolder& /*sub*/, Refusal /*why*/, int /*error*/)
        {}
        // The folder the walk is in could not be opened again (errno as error): what is left of
        // it is not looked at.
        virtual void lost(const Folder& /*folder*/, int /*error*/) {}
        // A folder below the top has been walked through; its parent is open as parentFd.
        virtual void left(int /*parentFd*/, const std::string& /*name*/) {}
    };

    // What the visitor hears of a folder the walk leaves: nothing, or its parent (for a walk
    // that removes the folders it has emptied).
    enum class Leaving { Quietly, TellTheParent };

    // A walk bounded by identity; the folders it opens again on its way are opened with access.
    FolderWalk(const FolderIdentity& identity, Access access, Leaving leaving);

    // Walks the tree of the open folder top (taken over), whose stamp is stamp.
    void walk(Descriptor top, const FolderStamp& stamp, Visitor& visitor);

    // Lists the open folder as a walk that follows no link goes through it: its subfolders are
    // appended to subfolders, every other entry is handed to other ("." and ".." are neither).
    static void listPlainly(int fd, std::vector<char>& buffer, std::vector<Subfolder>& subfolders,
                            const std::function<void(std::string_view name)>& other);

private:
    struct Level {
        Folder folder;
        std::vector<Subfolder> subfolders;
        size_t next = 0;
    };
    void enter(Descriptor fd, const FolderStamp& stamp, const Subfolder& self, Visitor& visitor);
    void enterNext(Visitor& visitor);
    void leave(Visitor& visitor);
    std::optional<Refusal> refusal(int fd, const FolderStamp& stamp, bool within,
                                   const Subfolder& sub, Visitor& visitor) const;
    bool parentHasMore() const;

    const FolderIdentity& identity;
    Leaving leaving;
    FolderChain chain;
    std::vector<Level> levels; // parallel to chain
    FolderId top;
};
