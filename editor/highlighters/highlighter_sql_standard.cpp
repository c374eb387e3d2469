// Word lists and sample text of the sqlStandard dialect.
#include "editor/highlighters/highlighter_sql_dialects.h"

namespace {

using H = TCodeSQLHighlighter;

// One list holds the whole dialect, so every word here gets the same kind, H::tkKey. The adjacent
// literals join into one string with no separator of their own, so each of them but the last has
// to end in a comma: without the one after "asc", that word and the next would fuse into
// "ascascending". The words are in lower case with no spaces around the commas, and end-exec shows
// that an entry can hold a hyphen.
constexpr TSQLWordList kLists[] = {
    {"keywords", H::tkKey,
     "absolute,action,active,actor,add,after,alias,all,allocate,alter,and,any,are,as,asc,"
     "ascending,assertion,async,at,attributes,auto,base_name,before,begin,between,bit,"
     "bit_length,boolean,both,breadth,by,cache,call,cascade,cascaded,case,cast,catalog,"
     "char_length,character_length,check,coalesce,collate,collation,column,commit,committed,"
     "completion,computed,conditional,connect,connection,constraint,constraints,containing,"
     "convert,corresponding,count,create,cross,current,current_date,current_path,current_time,"
     "current_timestamp,current_user,cursor,cycle,data,database,date,day,deallocate,debug,"
     "declare,default,deferrable,deferred,delete,depth,desc,descending,describe,descriptor,"
     "destroy,diagnostics,dictionary,disconnect,distinct,do,domain,drop,each,element,else,"
     "elseif,end,end-exec,entry_point,equals,escape,except,exception,execute,exists,exit,"
     "external,extract,factor,false,filter,first,for,foreign,from,full,function,general,"
     "generator,get,global,grant,group,having,hold,hour,identity,if,ignore,immediate,in,"
     "inactive,index,initially,inner,input,insensitive,insert,instead,intersect,interval,into,"
     "is,isolation,join,key,last,leading,leave,left,less,level,like,limit,list,local,loop,"
     "lower,match,merge,minute,modify,month,names,national,natural,nchar,new,new_table,next,"
     "no,none,not,null,nullif,object,octet_length,of,off,old,old_table,on,only,operation,"
     "operator,operators,or,order,others,outer,output,overlaps,pad,parameter,parameters,"
     "partial,password,path,pendant,plan,position,postfix,prefix,preorder,prepare,preserve,"
     "primary,prior,private,privileges,procedure,protected,read,recursive,ref,referencing,"
     "relative,replace,resignal,restrict,retain,return,returns,revoke,right,role,rollback,"
     "routine,row,rows,savepoint,schema,scroll,search,second,select,sensitive,sequence,"
     "session,session_user,set,shadow,shared,signal,similar,size,snapshot,some,space,"
     "sqlexception,sqlstate,sqlwarning,start,state,structure,substring,suspend,symbol,"
     "system_user,table,temporary,term,test,then,there,time,timestamp,timezone_hour,"
     "timezone_minute,to,trailing,transaction,translate,translation,trigger,trim,true,tuple,"
     "type,uncommitted,under,union,unique,unknown,update,upper,usage,user,using,value,varchar,"
     "variable,varying,view,virtual,visible,wait,when,where,while,with,without,work,write,"
     "year,zone"},
};

// Five lines, the last without a line break. Beside the keywords they show a comment, a number, a
// quoted string and the operators < and <>.
constexpr std::string_view kSample =
    "-- ANSI SQL sample source\r\n"
    "SELECT *\r\n"
    "FROM planets\r\n"
    "WHERE diameter < 13000\r\n"
    "  AND name <> 'Earth'";

}  // namespace

// A constexpr variable at namespace scope is internal to its source file unless it is declared
// extern, and the header promises an external one. The span and the string view only point at
// kLists and kSample; both have static storage, so the pointers hold for the whole run.
extern constexpr TSQLDialectData kSqlStandardData{kLists, kSample};
