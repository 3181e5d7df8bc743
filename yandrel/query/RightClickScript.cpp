/*
 * Holds the fixed right-click script text that local and filtered result pages carry.
 */
#include "query/RightClickScript.h"

namespace yandrel {

const std::string_view RightClickScript =
    "<script language='javascript'> function click() { if (event.button==2) {  alert('请您使用F8返回查询！')  }   }  "
    "document.onmousedown = click  </script></SCRIPT>   ";

} // namespace yandrel
